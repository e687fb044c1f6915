#pragma once
// The application object: the game derives from it and the host calls it
// when launching has finished and when the app leaves or returns to the
// screen. There is one application object at a time.

namespace engine {

// Bits of the drawing surface the application asks for.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object, or null before it is made.
    static Application* getInstance();

    // Called before the window is made; may change getGLContextAttrs().
    virtual void initGLContextAttrs() {}
    static GLContextAttrs& getGLContextAttrs();

    // The first scene is set up here. False stops the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The host's way of saying the game left the screen or came back: each
    // runs the step above only when the state changes, so leaving twice in a
    // row saves and reminds once.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return _inBackground; }
    // The program is about to exit (the window was closed, a termination
    // signal, a requested quit): the game takes the same steps as when it
    // leaves the screen, unless it has left already, so nothing is lost.
    void prepareToExit() { enterBackground(); }

    // initGLContextAttrs, applicationDidFinishLaunching, then frames in real
    // time until the view is closed. Returns the process exit status.
    int run();

private:
    bool _inBackground = false;
};

}  // namespace engine
