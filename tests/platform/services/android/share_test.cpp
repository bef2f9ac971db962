/*
 * Drives the share-sheet path of the Android bridge from script-like calls down to the fixture's
 * fake sheet, clipboard, focus list and log. The helper builds a send intent, wraps it in a
 * chooser and starts it on the current activity, handing back whatever that start returned. The
 * tests then look at the effects the fixture recorded: which sheet is open, what it holds, which
 * focus changes were reported and how many errors were logged. The order matters throughout: a
 * share takes the focus away, and closing the sheet gives it back before another share can be
 * shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "android_fixture.h"

namespace {

using android::Value;
using android_testing::AndroidFixture;

// The calls a share button makes, in its order.
Value share(android::Bridge& bridge, const std::string& subject, const std::string& text, const std::string& title) {
    android::JavaClass intent_class = bridge.find_class("android.content.Intent");
    Value intent = intent_class.construct();
    intent.call("setAction", {intent_class.get_static("ACTION_SEND")});
    intent.call("setType", {"text/plain"});
    intent.call("putExtra", {intent_class.get_static("EXTRA_SUBJECT"), subject});
    intent.call("putExtra", {intent_class.get_static("EXTRA_TEXT"), text});
    Value activity = bridge.current_activity();
    Value chooser = intent_class.call_static("createChooser", {intent, title});
    // The result of the start is the result of the whole share, so a refused sheet reaches the
    // caller as an error value instead of being lost here.
    return activity.call("startActivity", {chooser});
}

TEST(ShareIntent, OpensASheetWithTheTextsAsPutInAndTakesTheFocusUntilClosed) {
    struct Case {
        const char* what;
        std::string subject, text, title;
    };
    const std::string challenge = "I challenge you to beat my high score in Ember Stack";
    const Case cases[] = {
        {"the game's own share", challenge,
         challenge + ". Get the Ember Stack app from the link below. \nCheers\n\nhttps://example.com/ember", "Share your high score"},
        {"quotes, tabs, CRLF and non-ASCII", "\"Quoted\" \\ and 'single'\t",
         "line one\r\nline two  \n\xF0\x9F\x9A\x8C caf\xC3\xA9 $(id) `x` <b>", "T\xC3\xADtulo \"x\""},
        {"empty subject and text", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case keeps the focus list and the count of shown sheets from
        // carrying over; the exact lists and the single sheet expected below depend on that.
        AndroidFixture f;
        const Value result = share(f.bridge, c.subject, c.text, c.title);
        EXPECT_FALSE(result.is_error()) << result.error();
        // An assertion, not an expectation, because the following lines go through the current
        // sheet's pointer.
        ASSERT_TRUE(f.sheets.is_open());
        EXPECT_EQ(f.sheets.current()->title, c.title);
        EXPECT_EQ(f.sheets.current()->subject, c.subject);
        EXPECT_EQ(f.sheets.current()->text, c.text);
        EXPECT_FALSE(f.app.has_focus());
        // The list holds one entry for each focus report, so a lone false means that opening the
        // sheet reported the loss once and nothing else.
        EXPECT_EQ(f.focus, (std::vector<bool>{false}));

        f.t.frames(3);
        EXPECT_FALSE(f.app.has_focus()) << "the focus stays away while the sheet is open";
        f.sheets.close();
        EXPECT_FALSE(f.sheets.is_open());
        EXPECT_TRUE(f.app.has_focus());
        EXPECT_EQ(f.focus, (std::vector<bool>{false, true}));
        EXPECT_EQ(f.sheets.shown().size(), 1u);
        EXPECT_EQ(f.errors_logged(), 0u);
    }
}

TEST(ShareIntent, TheCopyButtonCopiesTheTextAndLeavesTheSheetOpen) {
    AndroidFixture f;
    share(f.bridge, "subject", "the text\nto copy", "title");
    f.sheets.copy_text();
    EXPECT_EQ(f.clipboard.text(), "the text\nto copy");
    EXPECT_TRUE(f.sheets.copied());
    EXPECT_TRUE(f.sheets.is_open());
    f.sheets.close();
    f.sheets.close();  // a second close is no second focus report
    // Copying after the sheet has closed must add no focus report; the list below still holds just
    // the loss and the return.
    f.sheets.copy_text();
    EXPECT_EQ(f.focus, (std::vector<bool>{false, true}));
}

TEST(ShareIntent, ASecondShareWhileOneIsOpenIsRefusedAndTheFocusIsLostOnce) {
    AndroidFixture f;
    ASSERT_FALSE(share(f.bridge, "one", "first", "A").is_error());
    const Value second = share(f.bridge, "two", "second", "B");
    EXPECT_TRUE(second.is_error());
    EXPECT_EQ(f.errors_logged(), 1u);
    EXPECT_TRUE(f.t.logged("android: share sheet \"B\" not shown: \"A\" is still open"));
    // The refused share must leave the first sheet's contents in place, so the text is still that
    // of "A".
    EXPECT_EQ(f.sheets.current()->text, "first");
    EXPECT_EQ(f.focus, (std::vector<bool>{false}));
}

TEST(ShareIntent, WhatTheActivityServesAndWhatItRefuses) {
    AndroidFixture f;
    android::JavaClass intent_class = f.bridge.find_class("android.content.Intent");
    Value activity = f.bridge.current_activity();

    // A send intent started without a chooser shares too, with no title of its own.
    Value direct = intent_class.construct({intent_class.get_static("ACTION_SEND")});
    direct.call("setType", {"text/plain"});
    direct.call("putExtra", {intent_class.get_static("EXTRA_TEXT"), "hello"});
    EXPECT_FALSE(activity.call("startActivity", {direct}).is_error());
    ASSERT_TRUE(f.sheets.is_open());
    EXPECT_EQ(f.sheets.current()->title, "");
    EXPECT_EQ(f.sheets.current()->text, "hello");
    f.sheets.close();

    struct Case {
        const char* what;
        Value intent;
        // A fragment that the error has to contain, not the whole message.
        const char* error;
    };
    Value image = intent_class.construct({intent_class.get_static("ACTION_SEND")});
    image.call("setType", {"image/png"});
    Value view = intent_class.construct({"android.intent.action.VIEW"});
    // Carries the chooser action but no intent as an extra, which is what createChooser would
    // otherwise have supplied.
    Value empty_chooser = intent_class.construct({intent_class.get_static("ACTION_CHOOSER")});
    const Case cases[] = {
        {"an image", image, "no activity handles Intent { act=android.intent.action.SEND typ=image/png }"},
        {"a view", view, "no activity handles Intent { act=android.intent.action.VIEW typ=null }"},
        {"a chooser made by hand", empty_chooser, "a chooser with no intent to choose for"},
        {"not an intent", Value("text/plain"), "expected (android.content.Intent), got (String)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count of one error below is meant for this case alone. With the records of the
        // previous case still in the sink, the second case would count two.
        f.t.sink->clear();
        const Value r = activity.call("startActivity", {c.intent});
        EXPECT_TRUE(r.is_error());
        EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
        EXPECT_EQ(f.errors_logged(), 1u);
        EXPECT_FALSE(f.sheets.is_open());
    }
    // One loss and one return, both from the direct share at the top: the four refusals opened
    // nothing and so moved no focus.
    EXPECT_EQ(f.focus, (std::vector<bool>{false, true}));
}

}  // namespace
