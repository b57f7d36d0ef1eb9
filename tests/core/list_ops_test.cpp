#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <map>
#include <set>

#include "core/host_address.h"
#include "core/list_ops.h"
#include "core/text_util.h"

TEST(ListOps, ColourKind) {
  EXPECT_EQ(ScoreText_ColourKind("12.5"), 1);
  EXPECT_EQ(ScoreText_ColourKind("12.5*"), 3);
  EXPECT_EQ(ScoreText_ColourKind("#3"), 3);
  EXPECT_EQ(ScoreText_ColourKind(""), 1);
}

TEST(ListOps, KeysAndSets) {
  const std::map<int, std::string> map{{5, "e"}, {-1, "a"}, {3, "c"}};
  EXPECT_EQ(IntMap_Keys(map), (std::vector<int>{-1, 3, 5}));
  EXPECT_TRUE(IntMap_Keys(std::map<int, int>{}).empty());

  const std::set<int> set{3, 9};

  EXPECT_TRUE(IntList_AnyInSet(set, {1, 9}));
  EXPECT_FALSE(IntList_AnyInSet(set, {}));
  EXPECT_FALSE(IntList_AnyInSet(set, {1, 2}));
  EXPECT_TRUE(IntList_AnyInSet(map, {7, 5}));  // the keys of a map serve as the collection
}

// Whatever the machine has, the text is a "; "-joined list of real IPv4 addresses without
// loopback.
TEST(HostAddress, ListsDottedAddresses) {
  const std::string text = LocalHost_AddressesText();
  if (text.empty()) GTEST_SKIP() << "no non-loopback IPv4 interface here";
  std::vector<std::string> parts;
  StringList_Split(parts, text, "; ", false);
  for (const auto& p : parts) {
    in_addr addr{};
    EXPECT_EQ(inet_pton(AF_INET, p.c_str(), &addr), 1) << p;
    EXPECT_FALSE(p.starts_with("127.")) << p;
  }
}
