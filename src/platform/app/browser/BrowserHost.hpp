#pragma once

class Engine;
struct GameHooks;
struct HostOptions;

// Runs the engine in the page: one frame per animation frame on the page's clock, drawn with
// WebGL 2 into the canvas at the device's pixel ratio and following its size. Touch and mouse
// are the pointer, Web Audio plays the sound, vibration is the haptics. A hidden page is
// focus(false) and pause(true), a visible one again focus(true) and pause(false); leaving the
// page is the quit; after each of them, and after every save, the data folder goes back to
// IndexedDB. A reload or a closed tab may give the quit's save no time to get there, so during
// play the page also takes the game's save point (GameHooks::saveIfChanged) every two seconds,
// between gestures, when the game says its moment changed. A `--script` runs once at start; the page can run more through
// voltlaneRunScript (index.html).
class BrowserHost {
public:
    static int Run(Engine& engine, const HostOptions& options);
    // Makes this the program's window host.
    static void Install(GameHooks& hooks);
};
