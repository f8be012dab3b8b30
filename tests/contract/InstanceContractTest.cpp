// The single-instance name: free, it is taken; while another process of the program holds it,
// it is seen as taken; once that process is killed it is free again at once. Exceptions, desktop
// only (the lock's folder, broadcasts between processes, names that are not one folder):
// tests/desktop/gtest/PlatformInstanceTest.cpp.
#include "ContractHarness.h"

namespace {

const QString Name = QStringLiteral("MirovaleContract");

TEST_P(InstanceContract, TheNameIsSeenTakenWhileAnotherProcessHoldsItAndFreeAfterItIsKilled) {
  IInstance& Instance = *Platform().Instance;
  ASSERT_TRUE(H->StartOtherInstance(Name));
  bool Exists = false;
  EXPECT_TRUE(Instance.CreateMutex(Name, Exists));
  EXPECT_TRUE(Exists) << "another process holds it";
  H->KillOtherInstance();
  Exists = true;
  EXPECT_TRUE(Instance.CreateMutex(Name, Exists));
  EXPECT_FALSE(Exists) << "a killed holder leaves the name free";
  Instance.ReleaseMutex();
}

} // namespace
