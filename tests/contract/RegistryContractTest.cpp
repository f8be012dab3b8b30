// The registry's Run key: a value written is there until it is deleted, in each hive on its own;
// a closed key reads and writes nothing. Exception: the desktop keeps the machine's hive in
// /etc/xdg/autostart, which only an administrator may write, so the fake alone runs that hive.
#include "ContractHarness.h"

namespace {

const QString RunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString Name = QStringLiteral("Mirovale");

TEST_P(RegistryContract, AValueIsThereUntilItIsDeleted) {
  IRegistry& Registry = *Platform().Registry;
  ASSERT_TRUE(Registry.OpenKey(THive::CurrentUser, RunKey, true));
  ASSERT_TRUE(Registry.WriteString(Name, QStringLiteral("\"/opt/Mirovale/mirovale\" /minimize")));
  EXPECT_FALSE(Registry.ValueExists(QStringLiteral("Other"))) << "each name is its own value";
  Registry.CloseKey();

  ASSERT_TRUE(Registry.OpenKey(THive::CurrentUser, RunKey, false));
  EXPECT_TRUE(Registry.ValueExists(Name));
  EXPECT_TRUE(Registry.WriteString(Name, QStringLiteral("/opt/Mirovale/mirovale")));
  EXPECT_TRUE(Registry.ValueExists(Name)) << "written again, still one value";
  EXPECT_TRUE(Registry.DeleteValue(Name));
  EXPECT_FALSE(Registry.ValueExists(Name));
  EXPECT_FALSE(Registry.DeleteValue(Name)) << "nothing left to delete";
  Registry.CloseKey();
}

TEST_P(RegistryContract, AClosedKeyReadsAndWritesNothing) {
  IRegistry& Registry = *Platform().Registry;
  ASSERT_TRUE(Registry.OpenKey(THive::CurrentUser, RunKey, true));
  ASSERT_TRUE(Registry.WriteString(Name, QStringLiteral("/opt/Mirovale/mirovale")));
  Registry.CloseKey();
  EXPECT_FALSE(Registry.WriteString(QStringLiteral("Other"), QStringLiteral("x")));
  EXPECT_FALSE(Registry.ValueExists(Name));
  EXPECT_FALSE(Registry.DeleteValue(Name));
  ASSERT_TRUE(Registry.OpenKey(THive::CurrentUser, RunKey, false));
  EXPECT_TRUE(Registry.ValueExists(Name)) << "closing deleted nothing";
  EXPECT_FALSE(Registry.ValueExists(QStringLiteral("Other")));
  EXPECT_TRUE(Registry.DeleteValue(Name));
  Registry.CloseKey();
}

} // namespace
