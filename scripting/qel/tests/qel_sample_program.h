#pragma once
// A small complete program (a function with a loop, a procedure with a VAR parameter, integer, float and logical
// results written into the object model), compiled by the compiler's tests and run by the script-runner's.
namespace lhp::test {

inline constexpr const char* kQelSampleProgram = R"(PROGRAM Ukazka;
FUNCTION Fakt(n : INTEGER) : INTEGER;
BEGIN
  i : INTEGER;
  RESULT := 1;
  FOR i := 2 TO n DO RESULT := RESULT * i;
END;
PROCEDURE Zdvoj(VAR x : INTEGER);
BEGIN
  x := x * 2;
END;
BEGIN
  m : INTEGER := Fakt(5);
  Zdvoj(m);
  WORLD.ObjectModel\N.Value := m;
  WORLD.ObjectModel\F.Value := 7 / 2;
  WORLD.ObjectModel\B.Value := Fakt(3) = 6;
END.)";

} // namespace lhp::test
