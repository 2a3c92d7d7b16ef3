#include <gtest/gtest.h>

#include "platform/key_script.h"

namespace kelvor::platform {
namespace {

TEST(KeyScript, NamesAndBytesGiveThePcKeys) {
  struct Case {
    const char* script;
    Key key;
  } cases[] = {
      {"a", {'a', 0x1E}},         {"{Enter}", {13, 0x1C}},      {"{Esc}", {27, 0x01}},   {"{Bksp}", {8, 0x0E}},
      {"{Tab}", {9, 0x0F}},       {"{F1}", {0, 0x3B}},          {"{F10}", {0, 0x44}},    {"{S-F1}", {0, 0x54}},
      {"{C-F10}", {0, 0x67}},     {"{A-F2}", {0, 0x69}},        {"{Home}", {0, 0x47}},   {"{PgDn}", {0, 0x51}},
      {"{Del}", {0, 0x53}},       {"{A-x}", {0, 0x2D}},         {"{A-1}", {0, 0x78}},    {"{A-0}", {0, 0x81}},
      {"{A-=}", {0, 0x83}},       {"{A-/}", {0, 0x35}},         {"{C-a}", {1, 0x1E}},    {"{C-z}", {26, 0x2C}},
      {"{{", {'{', 0x1A}},        {"\xE2\x94\x80", {0xC4, 0}},  {"\xC3\xA9", {0x82, 0}}, {"\xFF", {0xFF, 0}},
      {"{key 1C0D}", {13, 0x1C}}, {"{key 2b1c}", {0x1C, 0x2B}}, {"{key 0000}", {0, 0}},
  };
  for (const auto& c : cases) {
    auto keys = parse_key_script(c.script);
    ASSERT_EQ(keys.size(), 1u) << c.script;
    EXPECT_EQ(keys[0].key.ch, c.key.ch) << c.script;
    EXPECT_EQ(keys[0].key.scan, c.key.scan) << c.script;
  }
}

TEST(KeyScript, WaitsAttachToTheNextKeyAndLineEndsAreIgnored) {
  auto keys = parse_key_script("a\r\n{wait 2}{wait 0.5}b\nc");
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].wait_us, 0);
  EXPECT_EQ(keys[1].wait_us, 2'500'000);
  EXPECT_EQ(keys[1].key.ch, 'b');
  EXPECT_EQ(keys[2].wait_us, 0);
}

TEST(KeyScript, UnknownNamesAreRefused) {
  for (const char* bad : {"{Nope}", "{F11}", "{A-F0}", "{unclosed", "{wait x}", "{C-1}", "{key 1C}", "{key 1C0D0}",
                          "{key 1G0D}", "{key -C0D}", "{wait 1e12}"})
    EXPECT_THROW(parse_key_script(bad), KeyScriptError) << bad;
}

TEST(KeyScript, AWaitIsSecondsUpToADayAndAnythingElseIsAnErrorAtItsPlace) {
  const std::pair<const char*, int64_t> waits[] = {
      {"{wait 0}", 0},
      {"{wait 2}", 2'000'000},
      {"{wait 0.5}", 500'000},
      {"{wait .25}", 250'000},
      {"{wait 3.}", 3'000'000},
      {"{wait 0.0000015}", 2},
      {"{wait 86400}", 86'400'000'000},
      {"{wait 00086400.000000}", 86'400'000'000},
  };
  for (const auto& [script, us] : waits) {
    auto keys = parse_key_script(std::string(script) + "a");
    ASSERT_EQ(keys.size(), 1u) << script;
    EXPECT_EQ(keys[0].wait_us, us) << script;
  }
  for (const char* value : {"86400.000001", "86401", "1e300", "1e3", "-1", "-0", "inf", "nan", "", ".", "1 ", " 1",
                            "+1", "0x10", "99999999999999999999", "1,5"}) {
    const std::string script = std::string("ab\r\n  {wait ") + value + "}c";
    try {
      parse_key_script(script);
      ADD_FAILURE() << "accepted {wait " << value << "}";
    } catch (const KeyScriptError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("bad wait time {wait ") + value + "} at line 2, column 3");
    }
  }
  // Waits add up before a key, to a day at most.
  EXPECT_EQ(parse_key_script("{wait 86000}{wait 400}a")[0].wait_us, 86'400'000'000);
  EXPECT_THROW(parse_key_script("{wait 86400}{wait 0.000001}a"), KeyScriptError);
}

// What a program hands on to one it starts: every key word, each with a
// wait before it, reads back as it was written.
TEST(KeyScript, WrittenKeysReadBackAsTheyWere) {
  std::vector<ScriptKey> keys;
  for (uint32_t w = 0; w <= 0xFFFF; ++w) keys.push_back({Key::from_word(static_cast<uint16_t>(w)), (w % 7) * 142'857});
  keys.push_back({Key::character('a'), 1});
  keys.push_back({Key::character('b'), 3'000'000'000});
  std::vector<ScriptKey> back = parse_key_script(key_script_text(keys));
  ASSERT_EQ(back.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    ASSERT_EQ(back[i].key, keys[i].key) << "word " << std::hex << keys[i].key.word();
    ASSERT_EQ(back[i].wait_us, keys[i].wait_us) << "word " << std::hex << keys[i].key.word();
  }
  // Keys with names and text are written that way, not as key words.
  EXPECT_EQ(key_script_text(parse_key_script("Ab{{{Enter}{C-a}{A-x}{F1}{wait 0.5}\xC3\xA9")),
            "Ab{{{Enter}{C-a}{A-x}{F1}{wait 0.500000}\xC3\xA9");
}

}  // namespace
}  // namespace kelvor::platform
