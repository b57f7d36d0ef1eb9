// The upload dialog's five switches kept with the field: one key, written only when some
// switch is set, read back as they were.
#include <gtest/gtest.h>

#include "core/json_record.h"
#include "model/field.h"
#include "online/online_commands.h"

namespace {

TEST(UploadSwitches, KeptInTheFieldRecordOnlyWhenSet) {
  const UploadSwitches cases[] = {{false, false, false, false, false},
                                  {true, false, true, false, false},
                                  {true, true, true, true, true}};
  for (const UploadSwitches& switches : cases) {
    FieldOne_kk field;
    field.Set_UploadSwitches(MatchLock(field), UploadSwitches_ToBits(switches));
    Json::Value record;
    ASSERT_EQ(field.JsonIO(MatchLock(field), record, true), "");
    const bool any = UploadSwitches_ToBits(switches) != 0;
    EXPECT_EQ(Json_HasMember(record, "u5"), any);
    FieldOne_kk read;
    ASSERT_EQ(read.JsonIO(MatchLock(read), record, false), "");
    EXPECT_EQ(UploadSwitches_FromBits(read.Get_UploadSwitches()), switches);
  }
  Json::Value odd;
  odd["u5"] = 0xff;  // bits beyond the five are dropped
  FieldOne_kk read;
  ASSERT_EQ(read.JsonIO(MatchLock(read), odd, false), "");
  EXPECT_EQ(read.Get_UploadSwitches(), 0x1f);
}

}  // namespace
