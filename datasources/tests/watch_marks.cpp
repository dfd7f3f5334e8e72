// Every test program of the data sources runs with the mark watcher: a reader or writer that sets or looks up a
// mark under a name its element's class is not made with fails the test that drives it.
#include "forest_testsupport/hlidani_znacek.h"

namespace {

[[maybe_unused]] ::testing::Environment* const hlidani =
    ::testing::AddGlobalTestEnvironment(new lhp::test::HlidaniZnacek);

} // namespace
