// The desktop window's input: the mouse as one finger in design
// coordinates, minimise and restore as background and foreground, window
// close, and keyboard text and composition to the current text target.
// Runs on SDL's dummy video driver, with events pushed into SDL's queue.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/2d/EventDispatcher.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SceneRunner.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopView.h"
#include "engine/platform/TextInput.h"
#include "media_support.h"

using namespace engine;

namespace {

// Notes the calls that tell the program it has left or regained the screen. The tests just create
// one and never hand it to the view, so it must live while events are polled.
struct RecordingApp : Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

// Writes each call as a tagged string into one list, so that a test can compare the order of text,
// keys and composition as well as their contents. The tags keep typed text apart from text that
// arrives otherwise.
struct RecordingTarget : TextInputTarget {
    void insertText(const std::string& t) override { events.push_back("text:" + t); }
    void typeText(const std::string& t) override { events.push_back("typed:" + t); }
    // Only F7 is accepted. For another name it returns false and records nothing, which tells the
    // caller that the key is still unused.
    bool keyPressed(const std::string& name) override {
        if (name != "F7") return false;
        events.push_back("key:" + name);
        return true;
    }
    void setComposition(const std::string& t, int cursor) override {
        // The cursor follows the @ sign, so an ended composition shows as "compose:@0".
        events.push_back("compose:" + t + "@" + std::to_string(cursor));
    }
    void deleteBackward() override { events.push_back("backspace"); }
    void returnPressed() override { events.push_back("return"); }
    void escapePressed() override { events.push_back("escape"); }
    Rect inputRect() const override { return Rect(10, 92, 512, 50); }
    bool isCovered() const override { return covered; }
    std::vector<std::string> events;
    bool covered = false;
};

class DesktopViewTest : public media_test::MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        view = DesktopView::create("謎解き");
        if (!view) GTEST_SKIP() << "no video driver for a window";
        SceneRunner::getInstance()->setView(view);
        id = SDL_GetWindowID(view->getWindow());
    }
    void TearDown() override {
        SceneRunner::getInstance()->resetForTests();
        MediaTest::TearDown();
    }
    void push(SDL_Event e) { SDL_PushEvent(&e); }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = id;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = id;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id;
        e.window.event = what;
        push(e);
    }
    void typed(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = id;
        SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
        push(e);
    }
    // An input method's composition (kept where typed text is kept).
    void composed(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        e.edit.windowID = id;
        SDL_strlcpy(e.edit.text, text, sizeof(e.edit.text));
        push(e);
    }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = id;
        e.key.keysym.sym = k;
        push(e);
    }
    DesktopView* view = nullptr;
    Uint32 id = 0;
};

TEST(WindowSize, FitsTheUsableAreaAndKeepsTheShape) {
    EXPECT_EQ(DesktopView::fittingWindowSize(Size(640, 1136), Size(2560, 1440)), Size(640, 1136));
    // Here the height decides: 728 - 48 leaves 680, and 680 * 640 / 1136 gives a width of about
    // 383. The ratio is compared with a tolerance because whole pixels cannot keep it exactly.
    const Size small = DesktopView::fittingWindowSize(Size(640, 1136), Size(1366, 728));
    EXPECT_LE(small.height, 728 - 48);
    EXPECT_NEAR(small.width / small.height, 640.0 / 1136.0, 0.01);
    // Here the width decides, as the area is tall but just 400 wide.
    const Size narrow = DesktopView::fittingWindowSize(Size(640, 1136), Size(400, 2000));
    EXPECT_LE(narrow.width, 400);
}

// The window's inner rectangle lies inside the usable area of the display,
// with room for the title bar above and the frame around it.
TEST(WindowPlace, InsideTheUsableAreaRememberedOrCentred) {
    const Size design(640, 1136);
    const SDL_Rect usable{0, 0, 1280, 1009};  // a 1280 x 1024 screen with a 15-pixel taskbar below
    struct Case {
        bool remembered;
        WindowPlacement placement;
        SDL_Rect want;
    } cases[] = {
        // Fitting size (1009 - 48 high), centred between the title bar and the taskbar.
        {false, {}, {369, 40, 541, 961}},
        // A remembered rectangle inside the area is kept as it is.
        {true, {false, true, 100, 60, 400, 710}, {100, 60, 400, 710}},
        // One partly under the taskbar or off the left edge is moved inside.
        {true, {false, true, -50, 900, 400, 710}, {8, 291, 400, 710}},
        // One larger than the area is shrunk to it.
        {true, {false, true, 0, 0, 3000, 3000}, {8, 40, 1264, 961}},
        // No rectangle remembered: the fitting one.
        {true, {true, false, 0, 0, 0, 0}, {369, 40, 541, 961}},
        // One shrunk below readable grows to half the design size.
        {true, {false, true, 100, 60, 200, 284}, {100, 60, 320, 568}},
    };
    for (const Case& c : cases) {
        const SDL_Rect r = DesktopView::placeWindow(design, usable, c.remembered ? &c.placement : nullptr);
        EXPECT_EQ(r.x, c.want.x) << c.placement.x;
        EXPECT_EQ(r.y, c.want.y) << c.placement.y;
        EXPECT_EQ(r.w, c.want.w) << c.placement.w;
        EXPECT_EQ(r.h, c.want.h) << c.placement.h;
        EXPECT_LE(r.y + r.h, usable.y + usable.h) << "nothing under the taskbar";
    }
}

// A window manager that puts the window's frame where the inside was asked
// to go (its frame counted once more: 4 at the side, 27 above) sees the next
// request corrected by what it added, so the window lands where it was
// meant to and the place kept for the next run does not creep.
TEST(WindowPlace, AFrameAddedToTheRequestIsTakenOffTheNextOne) {
    const SDL_Rect wanted{372, 40, 535, 951};
    const int frameX = 4, frameY = 27;
    auto manager = [&](SDL_Rect asked) { return SDL_Rect{asked.x + frameX, asked.y + frameY, asked.w, asked.h}; };
    SDL_Rect asked = wanted;
    SDL_Rect seen = manager(asked);
    for (int move = 0; move < 3 && (seen.x != wanted.x || seen.y != wanted.y); ++move) {
        asked = DesktopView::settleRequest(wanted, seen, asked);
        seen = manager(asked);
    }
    EXPECT_EQ(seen.x, wanted.x);
    EXPECT_EQ(seen.y, wanted.y);
    EXPECT_EQ(seen.w, wanted.w);
    EXPECT_EQ(seen.h, wanted.h);
    // A window already in place is asked for nothing new.
    const SDL_Rect still = DesktopView::settleRequest(wanted, wanted, SDL_Rect{100, 90, 535, 951});
    EXPECT_EQ(still.x, 100);
    EXPECT_EQ(still.y, 90);
}

TEST(DesktopWindowSize, TheSmallestWindowIsHalfTheDesignOrWhatTheScreenHolds) {
    const Size design(640, 1136);
    const Size big = DesktopView::minimumWindowSize(design, SDL_Rect{0, 0, 1280, 1009});
    EXPECT_EQ(big.width, 320);
    EXPECT_EQ(big.height, 568);
    const Size tiny = DesktopView::minimumWindowSize(design, SDL_Rect{0, 0, 400, 500});
    const Size fits = DesktopView::fittingWindowSize(design, Size(400, 500));
    EXPECT_LE(tiny.width, fits.width);
    EXPECT_LE(tiny.height, fits.height);
}

TEST_F(DesktopViewTest, F11AndAltEnterToggleFullScreenEvenWhileTyping) {
    // The observer's calls are collected to show that each change is reported once, with the new
    // state.
    std::vector<bool> told;
    view->setPlacementObserver([&](const WindowPlacement& p) { told.push_back(p.fullscreen); });
    RecordingTarget target;
    // A text target is set because the two shortcuts must be caught before keys are passed to it.
    TextInput::setTarget(&target);
    EXPECT_FALSE(view->isFullscreen());
    key(SDLK_F11);
    view->pollEvents();
    EXPECT_TRUE(view->isFullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(view->getWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_Event altEnter{};
    altEnter.type = SDL_KEYDOWN;
    altEnter.key.windowID = id;
    altEnter.key.keysym.sym = SDLK_RETURN;
    altEnter.key.keysym.mod = KMOD_LALT;
    push(altEnter);
    view->pollEvents();
    EXPECT_FALSE(view->isFullscreen());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_TRUE(target.events.empty()) << "the box got neither key";
    // Return without Alt must still reach the box, so the shortcut may not swallow the key in
    // general.
    key(SDLK_RETURN);
    view->pollEvents();
    EXPECT_EQ(target.events, std::vector<std::string>{"return"});
    // The target is a local object and is taken off before it goes out of scope.
    TextInput::clearTarget(&target);
}

TEST_F(DesktopViewTest, FunctionKeysReachTheHostWhileABoxHasTheKeyboard) {
    std::vector<std::string> keys;
    view->setKeyHandler([&](const std::string& k) {
        keys.push_back(k);
        // The return value decides the way of a key: true for F2 ends it here, false for F7 lets
        // it go on to the text target.
        return k == "F2";  // the host uses F2 only
    });
    RecordingTarget target;
    TextInput::setTarget(&target);
    key(SDLK_F2);
    key(SDLK_F7);
    key(SDLK_ESCAPE);
    view->pollEvents();
    // Escape is missing from the host's list, because a text target takes that key itself and the
    // handler is not asked.
    EXPECT_EQ(keys, (std::vector<std::string>{"F2", "F7"}));
    EXPECT_EQ(target.events, (std::vector<std::string>{"key:F7", "escape"})) << "F7 went on to the box";
    TextInput::clearTarget(&target);
}

TEST_F(DesktopViewTest, MouseIsOneFingerInDesignCoordinates) {
    Scene* scene = Scene::create();
    std::vector<Vec2> began, ended, moved;
    auto* l = TouchListener::create();
    // The listener accepts the touch by returning true, so that the later move and release are
    // reported to it.
    l->onTouchBegan = [&](Touch* t, Event*) { began.push_back(t->getLocation()); return true; };
    l->onTouchMoved = [&](Touch* t, Event*) { moved.push_back(t->getLocation()); };
    l->onTouchEnded = [&](Touch* t, Event*) { ended.push_back(t->getLocation()); };
    scene->addChild(Layer::create());
    SceneRunner::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene->getChildren()[0]);
    SceneRunner::getInstance()->runWithScene(scene);
    SceneRunner::getInstance()->step(1.0 / 60);

    int w = 0, h = 0;
    // The window may be smaller than the design size on a small display, so the positions are
    // taken as fractions of its real size.
    SDL_GetWindowSize(view->getWindow(), &w, &h);
    // The middle of the window becomes (320, 568) in the 640 x 1136 design. A quarter down from
    // the top becomes 1136 * 3 / 4 = 852, since y runs upwards there. Rounding to window pixels
    // costs a little, hence the tolerances.
    mouse(SDL_MOUSEBUTTONDOWN, w / 2, h / 2);
    mouse(SDL_MOUSEMOTION, w / 2, h / 4);
    mouse(SDL_MOUSEBUTTONUP, w / 2, h / 4);
    mouse(SDL_MOUSEMOTION, 0, 0);  // no button: no touch
    EXPECT_TRUE(view->pollEvents());
    // These are ASSERTs because the elements are read below, which would be undefined on an empty
    // list.
    ASSERT_EQ(began.size(), 1u);
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_NEAR(began[0].x, 320, 2);
    EXPECT_NEAR(began[0].y, 568, 2);
    EXPECT_NEAR(ended[0].y, 852, 3);  // a quarter from the top, y up
}

TEST_F(DesktopViewTest, MinimiseAndRestoreReachTheApplicationOnce) {
    RecordingApp app;
    // SDL can send two events for one change, minimised and hidden, then restored and shown. The
    // second of each pair must find the state already changed and make no call.
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_HIDDEN);
    // True means that the program goes on; closing the window gives false.
    EXPECT_TRUE(view->pollEvents());
    EXPECT_TRUE(view->isInBackground());
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_SHOWN);
    EXPECT_TRUE(view->pollEvents());
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(DesktopViewTest, ClosingTheWindowTakesTheBackgroundPathOnce) {
    struct Case { const char* how; bool minimisedFirst; std::vector<std::string> calls; };
    // The third case is in the background before it closes, so its one call comes from minimising
    // and closing adds none.
    for (const Case& c : {Case{"close button", false, {"background"}}, Case{"quit event", false, {"background"}},
                          Case{"close while minimised", true, {"background"}}}) {
        SCOPED_TRACE(c.how);
        RecordingApp app;
        if (c.minimisedFirst) {
            window(SDL_WINDOWEVENT_MINIMIZED);
            EXPECT_TRUE(view->pollEvents());
        }
        if (std::string(c.how) == "quit event") {
            SDL_Event e{};
            e.type = SDL_QUIT;
            push(e);
        } else {
            window(SDL_WINDOWEVENT_CLOSE);
        }
        // False tells the main loop to stop, and the background call has already been made by
        // then.
        EXPECT_FALSE(view->pollEvents());
        EXPECT_EQ(app.calls, c.calls);
        // The program's own way out after the loop finds the work done.
        app.prepareToExit();
        EXPECT_EQ(app.calls, c.calls);
        // The closed view cannot serve the next case, so the fixture is rebuilt. The application
        // object of this round is still alive while that happens.
        TearDown();
        SetUp();
    }
}

TEST(ApplicationExit, PrepareToExitLeavesTheScreenUnlessItHasLeftAlready) {
    // This needs no window: the application itself keeps track of whether it is in the background,
    // which is what makes repeated calls harmless.
    RecordingApp app;
    app.prepareToExit();
    app.prepareToExit();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background"}));
    // Only the first of the two calls changes the state. After it the program is on screen again,
    // so the next prepareToExit has to report the background once more.
    app.enterForeground();
    app.enterForeground();
    app.prepareToExit();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground", "background"}));
}

TEST_F(DesktopViewTest, TypedTextAndCompositionGoToTheTarget) {
    RecordingTarget target;
    // SDL's text input is switched on by setting a target and off by clearing it, so no text
    // events are asked for while nothing can take them.
    EXPECT_FALSE(SDL_IsTextInputActive());
    TextInput::setTarget(&target);
    EXPECT_TRUE(SDL_IsTextInputActive());

    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    e.edit.windowID = id;
    SDL_strlcpy(e.edit.text, "なぞ", sizeof(e.edit.text));
    // The cursor stands after the second character, which the target receives as the 2 in "@2".
    e.edit.start = 2;
    push(e);
    key(SDLK_BACKSPACE);  // the input method's own key while composing
    SDL_Event commit{};
    commit.type = SDL_TEXTINPUT;
    commit.text.windowID = id;
    SDL_strlcpy(commit.text.text, "謎", sizeof(commit.text.text));
    // The commit reaches the target as two calls: first an empty composition, which removes the
    // unfinished text, then the word. Without the first, a box would show both.
    push(commit);
    // The composition is over, so this Backspace goes to the target; the one pushed while
    // composing leaves no trace in the list.
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    key(SDLK_ESCAPE);
    view->pollEvents();
    EXPECT_EQ(target.events, (std::vector<std::string>{"compose:なぞ@2", "compose:@0", "text:謎", "backspace",
                                                       "return", "escape"}));
    TextInput::clearTarget(&target);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(DesktopViewTest, KeysTypedWithNoCompositionAreTypingAndACompositionsEndIsItsWord) {
    RecordingTarget target;
    TextInput::setTarget(&target);
    typed("k");
    typed("a");
    key(SDLK_F7);
    composed("me");  // an input method starts composing
    key(SDLK_F7);  // its own key while it composes
    composed("めがね");
    typed("眼鏡");  // the word it commits
    typed("n");  // and a plain key again
    composed("");  // an empty composition is no composition
    typed("i");
    view->pollEvents();
    EXPECT_EQ(target.events, (std::vector<std::string>{"typed:k", "typed:a", "key:F7", "compose:me@0",
                                                       "compose:めがね@0", "compose:@0", "text:眼鏡", "typed:n",
                                                       "compose:@0", "typed:i"}));
    TextInput::clearTarget(&target);
}

TEST_F(DesktopViewTest, ACommitIsTakenAsItIsWhenTheCompositionEndedBeforeIt) {
    RecordingTarget target;
    TextInput::setTarget(&target);
    composed("ABC");  // an input method composing letters
    composed("");  // it ends the composition first,
    typed("ABC");  // then commits: its text, not keys for the kana input
    typed("k");  // a plain key again
    composed("な");
    composed("");  // a composition cancelled: nothing committed
    key(SDLK_a);  // so the next key's text is typing
    typed("a");
    view->pollEvents();
    EXPECT_EQ(target.events, (std::vector<std::string>{"compose:ABC@0", "compose:@0", "text:ABC", "typed:k",
                                                       "compose:な@0", "compose:@0", "typed:a"}));
    TextInput::clearTarget(&target);
}

TEST_F(DesktopViewTest, ACoveredTargetGetsNoKeysAndNoTextTheyGoToTheKeyHandler) {
    RecordingTarget target;
    // The target remains registered but reports itself as covered, as a box behind something else
    // would.
    target.covered = true;
    std::vector<std::string> handled;
    view->setKeyHandler([&](const std::string& k) {
        handled.push_back(k);
        return true;
    });
    TextInput::setTarget(&target);
    typed("謎");
    for (SDL_Keycode k : {SDLK_BACKSPACE, SDLK_RETURN, SDLK_ESCAPE}) key(k);
    view->pollEvents();
    EXPECT_EQ(target.events, std::vector<std::string>());
    // With a box in the open, these three keys would be its own. As it is covered, they go to the
    // key handler under their names.
    EXPECT_EQ(handled, (std::vector<std::string>{"Backspace", "Return", "Escape"}));
    // sendKey and sendText return true although the covered target receives nothing: the input
    // counts as taken, unlike a call with no target, which returns false.
    EXPECT_TRUE(TextInput::sendKey("Return")) << "the key went nowhere";
    EXPECT_TRUE(TextInput::sendText("あ"));
    EXPECT_EQ(target.events, std::vector<std::string>());
    // The cover is asked about when input arrives, so uncovering works at once, without setting
    // the target again.
    target.covered = false;
    typed("謎");
    view->pollEvents();
    EXPECT_EQ(target.events, std::vector<std::string>{"typed:謎"});
    TextInput::clearTarget(&target);
}

TEST(TextInputRegistry, TargetsComeAndGoSafely) {
    std::vector<TextInputTarget*> seen;
    TextInput::setObserver([&](TextInputTarget* t) { seen.push_back(t); });
    EXPECT_FALSE(TextInput::sendKey("Return"));
    {
        RecordingTarget a;
        RecordingTarget b;
        TextInput::setTarget(&a);
        TextInput::setTarget(&b);
        // A box that gives up the keyboard late must not take it from the one that has it now.
        TextInput::clearTarget(&a);  // not the target: nothing happens
        EXPECT_EQ(TextInput::getTarget(), &b);
        EXPECT_TRUE(TextInput::sendText("あ"));
        EXPECT_TRUE(TextInput::sendKey("Backspace"));
        // False here has another reason than above: there is a target, but Tab is not a key it
        // takes.
        EXPECT_FALSE(TextInput::sendKey("Tab"));
        EXPECT_EQ(b.events, (std::vector<std::string>{"text:あ", "backspace"}));
    }  // b is destroyed while it is the target
    // The target's destructor takes it off the registry, so no pointer to a dead object is left
    // behind.
    EXPECT_EQ(TextInput::getTarget(), nullptr);
    // The three calls are for a, for b and for null when b is destroyed. Clearing a while b was
    // the target caused none.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.back(), nullptr);
    // The observer refers to the local list, so it has to be removed before the test returns.
    TextInput::setObserver(nullptr);
}

}  // namespace

TEST_F(DesktopViewTest, TheWindowIconComesFromAPictureFile) {
    // The good picture comes first, so the check for an empty log is not disturbed by the failures
    // below.
    EXPECT_TRUE(view->setIcon(media_test::fixture("quadrants.png")));
    EXPECT_EQ(logsContaining("no window icon"), 0u);
    // A file that is no picture, and one that is not there: logged, the window keeps its icon.
    EXPECT_FALSE(view->setIcon(media_test::fixture("broken.png")));
    EXPECT_FALSE(view->setIcon(media_test::fixture("absent.png")));
    // The message contains the path, so this counts the missing file alone and not the broken one.
    EXPECT_EQ(logsContaining("no window icon from " + media_test::fixture("absent.png")), 1u);
}
