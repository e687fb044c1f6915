// The desktop game's command line.

#include <gtest/gtest.h>

#include "host/desktop/CommandLine.h"
#include "host/desktop/HostSettings.h"

namespace {

using desktop::parseCommandLine;

// Puts a program name at index 0, where a parser given argc and argv expects one, so each test
// lists just its options. The vector is taken by value, so the insertion leaves the caller's list
// unchanged.
std::optional<desktop::Options> parse(std::vector<const char*> args, std::string* error) {
    args.insert(args.begin(), "cobblewick");
    // The vector has no null pointer after its last entry, unlike the argv of main, so the count
    // is the one mark of where the arguments end.
    return parseCommandLine(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLine, AcceptsEveryOption) {
    std::string error;
    // The seed is 2^32 - 1, the largest one accepted; the refusal table below tries the next
    // number up.
    auto o = parse({"--headless", "--data-dir", "/tmp/x", "--resource-dir", "/opt/game", "--platform", "android", "--script", "a.cws", "--seed",
                    "4294967295"},
                   &error);
    // ASSERT leaves the test here on a refusal, because the lines below dereference the optional.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->android);
    EXPECT_EQ(o->dataDir.value(), "/tmp/x");
    EXPECT_EQ(o->resourceDir.value(), "/opt/game");
    EXPECT_EQ(o->script.value(), "a.cws");
    EXPECT_EQ(o->seed.value(), 4294967295u);
    auto m = parse({"--headless", "--monkey", "200", "--platform", "desktop"}, &error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->monkeySteps.value(), 200);
    EXPECT_FALSE(m->android);
    EXPECT_FALSE(m->monkeyHostile);
    auto hostile = parse({"--headless", "--monkey", "20", "--monkey-hostile"}, &error);
    ASSERT_TRUE(hostile) << error;
    EXPECT_TRUE(hostile->monkeyHostile);
    // This checks that the optional is engaged: an empty command line is valid.
    EXPECT_TRUE(parse({}, &error));
    EXPECT_TRUE(parse({"--help"}, &error)->help);
    EXPECT_TRUE(parse({"--version"}, &error)->version);
    auto d = parse({"--new-game", "--fullscreen", "--ads", "stand-in", "--verbose"}, &error);
    ASSERT_TRUE(d) << error;
    EXPECT_TRUE(d->newGame);
    EXPECT_TRUE(d->fullscreen);
    EXPECT_TRUE(d->verbose);
    EXPECT_EQ(d->ads.value(), "stand-in");
    auto plain = parse({}, &error);
    // ads and exportRecord are optionals, so here they count as true once they hold any value,
    // even an empty string.
    EXPECT_FALSE(plain->newGame || plain->fullscreen || plain->verbose || plain->ads || plain->stats ||
                 plain->exportRecord);
    auto stats = parse({"--stats", "--data-dir", "/tmp/x"}, &error);
    ASSERT_TRUE(stats) << error;
    EXPECT_TRUE(stats->stats);
    // --headless is accepted here without --script or --monkey, though on its own it is refused.
    auto exported = parse({"--headless", "--export-record", "sent.json"}, &error);
    ASSERT_TRUE(exported) << error;
    EXPECT_EQ(exported->exportRecord.value(), "sent.json");
}

TEST(CommandLine, RefusesBadCommandLinesWithAReason) {
    // Each row pairs a command line with its whole error message, so rewording a message means
    // changing its row too. An option with no value and one with an empty value are separate
    // cases: "--data-dir" alone needs a value, while "--data-dir" followed by "" needs a folder.
    // The seed rows step just outside both ends of the range, and "12abc" shows that leading
    // digits are not enough.
    struct Case {
        std::vector<const char*> args;
        std::string reason;
    } cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--resource-dir"}, "--resource-dir needs a value"},
        {{"--resource-dir", ""}, "--resource-dir needs a folder"},
        {{"--platform", "ios"}, "--platform takes android or desktop, not ios"},
        {{"--seed", "-1"}, "--seed takes a number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed takes a number from 0 to 4294967295"},
        {{"--seed", "12abc"}, "--seed takes a number from 0 to 4294967295"},
        {{"--monkey", "many"}, "--monkey takes a number of steps"},
        {{"--headless"}, "--headless needs --script FILE or --monkey STEPS"},
        {{"--script", "a", "--monkey", "3"}, "--script and --monkey cannot be used together"},
        {{"--headless", "--script", "a", "--monkey-hostile"}, "--monkey-hostile goes with --monkey STEPS"},
        {{"--ads"}, "--ads needs a value"},
        {{"--export-record"}, "--export-record needs a value"},
        {{"--export-record", ""}, "--export-record needs a file name"},
        {{"--stats", "--new-game"}, "--stats and --export-record only read the record; they go with --data-dir alone"},
        {{"--export-record", "a", "--headless", "--script", "b"},
         "--stats and --export-record only read the record; they go with --data-dir alone"},
        {{"--ads", "on"}, "--ads takes off or stand-in, not on"},
    };
    for (const auto& c : cases) {
        // A fresh string for each row keeps the previous row's message from satisfying the
        // comparison.
        std::string error;
        EXPECT_FALSE(parse(c.args, &error)) << c.reason;
        EXPECT_EQ(error, c.reason);
    }
}

TEST(HostSettings, UrlEncodingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(desktop::urlEncode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(desktop::urlEncode("a b&c=d?e/f#g"), "a%20b%26c%3Dd%3Fe%2Ff%23g");
    // The newline is byte 0x0A, so this pins the leading zero of a two-digit escape.
    EXPECT_EQ(desktop::urlEncode("\n"), "%0A");
    // Escaping works on bytes, not characters: this one character is three bytes in UTF-8 and
    // gives three escapes.
    EXPECT_EQ(desktop::urlEncode("‥"), "%E2%80%A5");
    EXPECT_EQ(desktop::urlEncode("'; rm -rf ~"), "%27%3B%20rm%20-rf%20~");
}

// The same settings object takes every apply in turn, so each check sees what the earlier calls
// left behind.
TEST(HostSettings, KeysOverrideAndWrongTypesAreIgnored) {
    desktop::HostSettings s;
    // Bad entries are dropped one by one: the number 7 leaves otherAppsUrl empty and -1 leaves the
    // delay at 1.5, while the valid keys beside them still take effect.
    s.apply(R"({"rewardVideoAvailable": false, "rewardVideoSeconds": 5, "reviewUrl": "https://example.org/r",
                "otherAppsUrl": 7, "interstitialCloseDelay": -1, "extra": 1})",
            "test");
    EXPECT_FALSE(s.rewardVideoAvailable);
    EXPECT_DOUBLE_EQ(s.rewardVideoSeconds, 5);
    EXPECT_EQ(s.reviewUrl, "https://example.org/r");
    EXPECT_EQ(s.otherAppsUrl, "");
    EXPECT_DOUBLE_EQ(s.interstitialCloseDelay, 1.5);
    // Text that is not JSON changes nothing, so the false set by the first call stays.
    s.apply("not json", "test");
    EXPECT_FALSE(s.rewardVideoAvailable);
    // The memory budgets: numbers of MiB, none below nothing.
    s.apply(R"({"pictureCacheMiB": 0, "glyphAtlasMiB": -4})", "test");
    // Zero is a valid budget, but -4 is refused and leaves 8 in place.
    EXPECT_DOUBLE_EQ(s.pictureCacheMiB, 0);
    EXPECT_DOUBLE_EQ(s.glyphAtlasMiB, 8);
    s.apply(R"({"pictureCacheMiB": "big", "glyphAtlasMiB": 2.5})", "test");
    // A refused value keeps the current setting, here the 0 from the call before, and does not
    // bring back a default.
    EXPECT_DOUBLE_EQ(s.pictureCacheMiB, 0);
    EXPECT_DOUBLE_EQ(s.glyphAtlasMiB, 2.5);
}

TEST(HostSettings, FullScreenAdsAreOffUnlessAskedFor) {
    desktop::HostSettings s;
    EXPECT_EQ(s.fullScreenAds, "off");
    s.apply(R"({"fullScreenAds": "stand-in"})", "test");
    EXPECT_EQ(s.fullScreenAds, "stand-in");
    s.apply(R"({"fullScreenAds": "always"})", "test");
    EXPECT_EQ(s.fullScreenAds, "stand-in") << "an unknown value is ignored";
    s.apply(R"({"fullScreenAds": "off"})", "test");
    EXPECT_EQ(s.fullScreenAds, "off");
}

}  // namespace
