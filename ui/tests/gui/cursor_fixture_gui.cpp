#include "../cursor_fixture.cpp"
