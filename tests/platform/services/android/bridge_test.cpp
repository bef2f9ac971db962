/*
 * Drives the Java bridge as game code does: find a class by name, construct it or read its
 * statics, then call methods on the Value that comes back. Failures come back as error Values
 * instead of exceptions, and the tests check both their text and the number of log lines. An error
 * Value can be called or passed on like any other and keeps its first message. Each test builds
 * its own fixture, so log counts start from zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "android_fixture.h"

namespace {

using android::Value;
using android_testing::AndroidFixture;

TEST(Bridge, IntentsKeepWhatIsPutIntoThem) {
    AndroidFixture f;
    android::JavaClass intent_class = f.bridge.find_class("android.content.Intent");
    ASSERT_TRUE(intent_class.valid());
    EXPECT_EQ(*intent_class.get_static("ACTION_SEND").string(), "android.intent.action.SEND");
    EXPECT_EQ(*intent_class.get_static("EXTRA_SUBJECT").string(), "android.intent.extra.SUBJECT");
    EXPECT_EQ(*intent_class.get_static("EXTRA_TEXT").string(), "android.intent.extra.TEXT");

    Value intent = intent_class.construct();
    EXPECT_EQ(intent.type_name(), "android.content.Intent");
    // An action that was never set reads as null, not as an error.
    EXPECT_TRUE(intent.call("getAction").is_null());
    const Value same = intent.call("setAction", {"act"});
    EXPECT_EQ(same.object(), intent.object()) << "setters return the intent itself";
    intent.call("putExtra", {"k", "first"});
    // A second put under the same name replaces the first.
    intent.call("putExtra", {"k", "second"});
    intent.call("putExtra", {"n", 3});
    EXPECT_EQ(*intent.call("getAction").string(), "act");
    EXPECT_EQ(*intent.call("getStringExtra", {"k"}).string(), "second");
    // Extras keep their type: the 3 stored under "n" is not turned into text.
    EXPECT_TRUE(intent.call("getStringExtra", {"n"}).is_null()) << "an int extra is no string";
    EXPECT_TRUE(intent.call("getStringExtra", {"absent"}).is_null());
    // The null results above are ordinary answers, so none of them may be logged as an error.
    EXPECT_EQ(f.errors_logged(), 0u);
}

// Each case makes one mistake, and `error` need only be part of the message, so some entries leave
// out the class name in front.
TEST(Bridge, WhatCannotBeServedIsAnErrorValueLoggedOnce) {
    struct Case {
        const char* what;
        std::function<Value(android::Bridge&)> call;
        const char* error;
    };
    const Case cases[] = {
        {"an unknown class", [](android::Bridge& b) { return b.find_class("android.content.Intnet").construct(); },
         "class not found: \"android.content.Intnet\""},
        {"an unknown method",
         [](android::Bridge& b) { return b.find_class("android.content.Intent").construct().call("setFlags", {1}); },
         "android.content.Intent has no method \"setFlags\""},
        {"an unknown static field",
         [](android::Bridge& b) { return b.find_class("android.content.Intent").get_static("ACTION_FLY"); },
         "android.content.Intent has no static field \"ACTION_FLY\""},
        {"an unknown static method",
         [](android::Bridge& b) { return b.find_class("android.content.Intent").call_static("parseUri", {"x"}); },
         "android.content.Intent has no static method \"parseUri\""},
        {"wrong argument types",
         [](android::Bridge& b) { return b.find_class("android.content.Intent").construct().call("setType", {3}); },
         "android.content.Intent.setType: expected (String), got (int)"},
        {"too many arguments",
         [](android::Bridge& b) { return b.find_class("android.content.Intent").construct({"a", "b"}); },
         "android.content.Intent.<init>: expected () or (String action), got (String, String)"},
        {"an object as an extra",
         [](android::Bridge& b) {
             // The intent is passed as its own extra: an object is not among the value types
             // putExtra takes, and the message names its class.
             Value i = b.find_class("android.content.Intent").construct();
             return i.call("putExtra", {"self", i});
         },
         "expected (String name, String|boolean|int|long|double value), got (String, android.content.Intent)"},
        {"a chooser of no intent",
         [](android::Bridge& b) { return b.find_class("android.content.Intent").call_static("createChooser", {Value(), "t"}); },
         "createChooser: expected (android.content.Intent target, String title), got (null, String)"},
        {"a call on a null result",
         [](android::Bridge& b) {
             // getType gives null because no type was set, which is no fault yet; the call on that
             // null is the one that is logged.
             return b.find_class("android.content.Intent").construct().call("getType").call("length");
         },
         "call of \"length\" on a null object"},
        {"a call on a string",
         [](android::Bridge& b) { return b.find_class("android.content.Intent").get_static("ACTION_SEND").call("length"); },
         "call of \"length\" on a String value, not an object"},
        {"a class the game may not construct", [](android::Bridge& b) { return b.find_class("android.app.Activity").construct(); },
         "android.app.Activity has no constructor the game may call"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture for each case, so one case's log line cannot count for the next.
        AndroidFixture f;
        const Value r = c.call(f.bridge);
        ASSERT_TRUE(r.is_error());
        EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
        // Stops here on a wrong count, since the next line reads the first record. That record
        // must be the error itself, so nothing else may be logged before it.
        ASSERT_EQ(f.errors_logged(), 1u);
        EXPECT_EQ(f.t.sink->records()[0].text, "android: " + r.error());
    }
}

// The misspelt class is the only fault. It passes from find_class() to the intent, then as an
// argument into the chooser, and last into startActivity, called on an activity that does exist.
// An error among the arguments is therefore enough to stop a call and be returned in place of its
// result.
TEST(Bridge, AFirstFaultTravelsThroughTheRestOfTheChainWithoutMoreLines) {
    AndroidFixture f;
    android::JavaClass missing = f.bridge.find_class("android.content.Intnet");
    EXPECT_FALSE(missing.valid());
    Value intent = missing.construct();
    intent.call("setAction", {missing.get_static("ACTION_SEND")});
    Value chooser = missing.call_static("createChooser", {intent, "title"});
    const Value r = f.bridge.current_activity().call("startActivity", {chooser});
    EXPECT_TRUE(r.is_error());
    EXPECT_EQ(r.error(), "class not found: \"android.content.Intnet\"");
    // Five more calls were made with the error after find_class(), and none of them added a line.
    EXPECT_EQ(f.errors_logged(), 1u);
    // startActivity must have no effect with a faulty argument: no sheet opens, and so the game
    // does not lose focus.
    EXPECT_FALSE(f.sheets.is_open());
    EXPECT_TRUE(f.focus.empty());

    // This bridge never had the desktop classes installed, so it has no activity to give. It
    // writes to the same log, which is why it comes after the error count is checked.
    android::Bridge empty(f.t.log);
    EXPECT_EQ(empty.current_activity().error(), "the game has no current activity");
}

}  // namespace
