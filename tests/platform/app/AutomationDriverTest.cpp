/*
 * Drives a live engine with text steps and compares both the game's state and the JSON lines the
 * steps write. A probe component records input and lifecycle calls as the game receives them, and
 * its inspected fields are in turn what the get, expect and dump steps read. The fixture loads the
 * probe scene and keeps output and errors as strings; Run takes a whole script, while RunStep
 * takes one line with its number. The streams and the frame counter carry on between calls within
 * a test, so counts add up unless the test clears them.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/app/AutomationDriver.hpp"
#include "platform/app/ObjectSelector.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/services/Debug.hpp"
#include "platform/storage/Json.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/time/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

// Counts what the driver feeds it, as a game component would see it.
class DriverProbe : public MonoBehaviour {
public:
    int presses = 0;
    int releases = 0;
    int keyPresses = 0;
    float pressX = 0;
    float heldFrames = 0;
    bool paused = false;
    bool focused = false;
    std::string label = "probe";
    std::vector<int> levels{1, 2, 3};
    Vector3 offset{0.1f, 2, 3};
    Ref<GameObject> target;

    // Presses, releases and keys are counted from per-frame edges, so nothing is counted until a
    // frame runs. A press that the script sends is seen by the next frame, not by the step itself.
    void Update() override {
        if (Input::GetMouseButtonDown(0)) {
            ++presses;
            pressX = Input::mousePosition().x;
        }
        if (Input::GetMouseButton(0)) ++heldFrames;
        if (Input::GetMouseButtonUp(0)) ++releases;
        if (Input::GetKeyDown(KeyCode::M)) ++keyPresses;
    }
    void OnApplicationPause(bool p) override { paused = p; }
    void OnApplicationFocus(bool f) override { focused = f; }
    // Leaves two traces that outlast the call: a log line, whose place in the output can be
    // checked, and a stored counter, which shows that quit arrived once and not twice.
    void OnApplicationQuit() override {
        Debug::Log("probe saw quit");
        PlayerPrefs::SetInt("ProbeQuits", PlayerPrefs::GetInt("ProbeQuits") + 1);
    }
    // The names given here are the words a script uses after the component name and the keys that
    // appear in a dump. Renaming one breaks the scripts below even though the C++ member stays the
    // same.
    void Inspect(Inspector& in) override {
        in.Field("presses", presses);
        in.Field("releases", releases);
        in.Field("keyPresses", keyPresses);
        in.Field("pressX", pressX);
        in.Field("paused", paused);
        in.Field("focused", focused);
        in.Field("label", label);
        in.Field("levels", levels);
        in.Field("offset", offset);
        in.Field("target", target);
    }
};

// An empty marker that sits on several objects, which is what the tests need to select by type and
// index.
class DriverTag : public MonoBehaviour {};

namespace {
// The order of creation matters: the cells become @DriverTag#0 and #1, and dumps list the objects
// in this order. The hidden object has the same marker but is inactive, so it can be found by path
// and not by type.
void BuildProbeScene(Scene& scene) {
    GameObject* board = scene.CreateGameObject("Board");
    GameObject* cell0 = scene.CreateGameObject("Cell_0", board->transform());
    GameObject* cell1 = scene.CreateGameObject("Cell_1", board->transform());
    cell1->transform()->SetPosition({1.5f, 0, -2});
    cell0->AddComponent<DriverTag>();
    cell1->AddComponent<DriverTag>();
    GameObject* hidden = scene.CreateGameObject("Hidden", board->transform());
    hidden->AddComponent<DriverTag>();
    hidden->SetActive(false);
    GameObject* probe = scene.CreateGameObject("Probe");
    probe->AddComponent<DriverProbe>()->target = cell1;
}

// Parses the output one line at a time. A line that is not JSON fails the test and is left out, so
// the entries after it move up by one.
std::vector<Json> Lines(const std::string& text) {
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto parsed = JsonParse(line);
        EXPECT_TRUE(parsed) << "not a JSON line: " << line;
        if (parsed) lines.push_back(*parsed);
    }
    return lines;
}

class AutomationDriverTest : public testing::Test {
protected:
    AutomationDriverTest() {
        engine.sceneManager().SetBuildList(
            {{"Probe", BuildProbeScene}, {"Other", [](Scene& s) { s.CreateGameObject("Lonely"); }}});
        // The scene is loaded without running a frame, so the engine's frame counter still stands
        // at 0 when a test begins.
        engine.LoadSceneNow(0);
    }

    DriverProbe& probe() { return *engine.activeScene().FindObjectOfType<DriverProbe>(); }
    // Returns the script's exit code: 0 when it ran to its end, quit or was stopped, 1 when a step
    // failed, and kScriptUnreadable when the text itself is refused.
    int Run(const std::string& script) {
        std::istringstream in(script);
        return driver.RunScript(in);
    }
    std::vector<Json> Output() { return Lines(out.str()); }

    Engine engine;
    std::ostringstream out;
    std::ostringstream err;
    // Must stay below the engine and both streams: members are built in the order they are
    // declared, and the driver is handed all three.
    AutomationDriver driver{engine, out, err};
};
}  // namespace

TEST_F(AutomationDriverTest, SelectorsFindByPathTypeAndIndex) {
    const Scene& scene = engine.activeScene();
    struct Case {
        const char* selector;
        const char* path;  // null: must fail
    };
    const Case cases[] = {
        {"Board/Cell_1", "Board/Cell_1"},
        {"Board/Hidden", "Board/Hidden"},
        {"@DriverTag", "Board/Cell_0"},
        {"@DriverTag#0", "Board/Cell_0"},
        {"@DriverTag#1", "Board/Cell_1"},
        {"@DriverProbe", "Probe"},
        {"@DriverTag#2", nullptr},  // the third one is inactive
        {"Board/Cell_9", nullptr},
        {"@NoSuchType", nullptr},
        {"@DriverTag#x", nullptr},
        {"@", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        auto found = ObjectSelector::Resolve(scene, c.selector, &error);
        if (!c.path) {
            EXPECT_FALSE(found) << c.selector;
            EXPECT_FALSE(error.empty()) << c.selector;
            continue;
        }
        ASSERT_TRUE(found) << c.selector << ": " << error;
        EXPECT_EQ(found->object->Path(), c.path) << c.selector;
    }
    // The error text is optional, so null is passed here. A type selector also yields the
    // component it matched, not just the object that holds it.
    auto second = ObjectSelector::Resolve(scene, "@DriverTag#1", nullptr);
    EXPECT_EQ(second->component, second->object->GetComponent<DriverTag>());
}

TEST_F(AutomationDriverTest, ScriptFeedsPointerAndKeysAndWritesOneLinePerStep) {
    const int result = Run(
        "# warm up\n"
        "frames 2\n"
        "\n"
        "press 100 200   # finger down\n"
        "frames 3\n"
        "move 120 200\n"
        "release\n"
        "frames 1\n"
        "key M\n"
        "tap 40 50\n"
        "drag 0 0 300 0 4\n");
    ASSERT_EQ(result, 0) << err.str();
    // The press, the tap and the drag make one press and one release apiece. pressX keeps only the
    // latest press, which is the drag's start at x = 0, while the pointer itself rests at the
    // drag's end.
    EXPECT_EQ(probe().presses, 3);
    EXPECT_EQ(probe().releases, 3);
    EXPECT_EQ(probe().keyPresses, 1);
    EXPECT_FLOAT_EQ(probe().pressX, 0);
    EXPECT_EQ(engine.input().pointer().x, 300);

    auto lines = Output();
    // The script has eleven lines, but the comment and the blank one write nothing. They still
    // count for numbering, so the first step reports itself as step 2.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0]["step"], 2);
    EXPECT_EQ(lines[0]["do"], "frames 2");
    EXPECT_EQ(lines[0]["frame"], 2);
    EXPECT_EQ(lines[1]["do"], "press 100 200");
    // The counter is at 2 + 3 = 5 here. Neither move nor release runs a frame, so the following
    // "frames 1" gives 6 and the key step 7.
    EXPECT_EQ(lines[2]["frame"], 5);
    EXPECT_EQ(lines[6]["frame"], 7);   // key: one frame
    EXPECT_EQ(lines[7]["frame"], 9);   // tap: two frames
    EXPECT_EQ(lines[8]["frame"], 15);  // drag: press frame, four moves, release frame
}

TEST_F(AutomationDriverTest, PointerStepReportsTheButtonsTheLastFrameRead) {
    const int result = Run(
        "press 10 20\n"
        "pointer\n"  // no frame yet: the game has not read the press
        "frames 1\n"
        "press 30 40 secondary\n"
        "frames 1\n"
        "pointer\n"
        "release\n"
        "release secondary\n"
        "frames 1\n"
        "pointer\n");
    ASSERT_EQ(result, 0) << err.str();
    auto lines = Output();
    ASSERT_EQ(lines.size(), 10u);
    // The press has been sent, but no frame has run since, so the step still reports the button as
    // up.
    EXPECT_EQ(lines[1]["primary"], false);
    EXPECT_EQ(lines[5]["primary"], true);
    // Both buttons are down at once, as the second press does not release the first. They share
    // one pointer, which is why the position is that of the later press.
    EXPECT_EQ(lines[5]["secondary"], true);
    EXPECT_EQ(lines[5]["at"], Json::parse(R"({"x":30,"y":40})"));
    EXPECT_EQ(lines[9]["secondary"], false);
}

TEST_F(AutomationDriverTest, DumpListsObjectsWithFieldsAndRefsAsPaths) {
    ASSERT_TRUE(driver.RunStep("frames 1", 1));
    ASSERT_TRUE(driver.RunStep("dump", 2));
    ASSERT_TRUE(driver.RunStep("dump Board/Cell_1", 3));
    auto lines = Output();
    ASSERT_EQ(lines.size(), 3u);
    const Json& dump = lines[1];
    EXPECT_EQ(dump["scene"], 0);
    EXPECT_EQ(dump["frame"], 1);
    EXPECT_TRUE(dump["time"].is_number());
    const Json& objects = dump["objects"];
    std::vector<std::string> paths;
    for (const Json& o : objects) paths.push_back(o["path"]);
    // A parent comes directly before its children, and the inactive object is listed too, unlike
    // in a search by type.
    EXPECT_EQ(paths, (std::vector<std::string>{"Board", "Board/Cell_0", "Board/Cell_1", "Board/Hidden", "Probe"}));
    EXPECT_EQ(objects[2]["position"], (Json{{"x", 1.5}, {"y", 0}, {"z", -2}}));
    EXPECT_EQ(objects[3]["active"], false);
    EXPECT_TRUE(objects[1]["components"].contains("DriverTag"));
    const Json& fields = objects[4]["components"]["DriverProbe"];
    EXPECT_EQ(fields["label"], "probe");
    EXPECT_EQ(fields["target"], "Board/Cell_1");
    // The member is a float, and 0.1f widened to a double is about 0.1000000015, which would not
    // equal 0.1. The exact comparison holds only because the shortest decimal form is written.
    EXPECT_EQ(fields["offset"]["x"], 0.1);  // floats written short
    EXPECT_EQ(fields["levels"], Json::array({1, 2, 3}));

    EXPECT_EQ(lines[2]["objects"].size(), 1u);
    EXPECT_EQ(lines[2]["objects"][0]["path"], "Board/Cell_1");
}

TEST_F(AutomationDriverTest, GetAndExpectReadInspectedFields) {
    // Set directly on the component, with no frame run, so the script reads the value as it
    // stands.
    probe().presses = 4;
    // A dot leads into a value: levels.1 is the second list entry, counted from 0, and offset.x is
    // one coordinate. Expected values may be JSON or a bare word such as probe. GameObject and
    // Transform can be named like components, and the pressX line passes with 0.00001 against 0
    // because numbers are compared with a tolerance.
    const int result = Run(
        "get Probe DriverProbe presses\n"
        "get @DriverProbe DriverProbe levels.1\n"
        "expect Probe DriverProbe presses 4\n"
        "expect Probe DriverProbe pressX 0.00001\n"
        "expect Probe DriverProbe label probe\n"
        "expect Probe DriverProbe levels [1, 2, 3]\n"
        "expect Probe DriverProbe offset.x 0.1\n"
        "expect Probe DriverProbe target \"Board/Cell_1\"\n"
        "expect Board/Hidden GameObject active false\n"
        "expect Board/Cell_1 Transform position {\"x\": 1.5, \"y\": 0, \"z\": -2}\n"
        "expect Board/Cell_1 Transform position.x 1.5\n"
        "expect Board/Cell_1 Transform localScale.z 1\n"
        "expect Probe DriverProbe enabled true\n");
    ASSERT_EQ(result, 0) << err.str();
    auto lines = Output();
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0]["get"], "Probe DriverProbe presses");
    EXPECT_EQ(lines[0]["value"], 4);
    EXPECT_EQ(lines[1]["value"], 2);
}

TEST_F(AutomationDriverTest, FailedExpectationOrBadStepEndsTheScriptWithExitOne) {
    // Pairs a failing step with a part of the message it must give. A number does not match a
    // boolean, so 0 is not false. The limit for seconds follows from the one for frames at 60 a
    // second: 2147483647 / 60 is just above 35791394.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"expect Probe DriverProbe presses 2", "expected Probe DriverProbe presses to be 2 but it is 0"},
        {"expect Probe DriverProbe label other", "to be \"other\" but it is \"probe\""},
        {"expect Probe DriverProbe paused 0", "to be 0 but it is false"},
        {"jump 3", "unknown step \"jump\""},
        {"frames many", "\"many\" is not a whole number"},
        {"frames -1", "is not a whole number"},
        {"press 10", "\"press\" is written \"press X Y [secondary]\""},
        {"get Nowhere DriverProbe presses", "no object \"Nowhere\""},
        {"get Probe DriverTag presses", "\"Probe\" has no DriverTag"},
        {"get Probe DriverProbe speed", "shows no field \"speed\""},
        {"key NoSuchKey", "no key is called \"NoSuchKey\""},
        {"load-scene 5", "no scene 5"},
        {"expect Probe DriverProbe presses", "written \"expect SEL COMPONENT FIELD VALUE\""},
        // Past the most one step may run, said as such, never run as some other count.
        {"frames 99999999999", "\"99999999999\" is too many frames (at most 2147483647)"},
        {"drag 0 0 1 1 99999999999", "is too many frames (at most 2147483647)"},
        {"seconds 1e9", "\"1e9\" seconds is too long (at most 35791394 seconds, 2147483647 frames)"},
        // A character nobody sees is named, so the mistake can be found in the file.
        {"frames\xC2\xA0 1", "unknown step \"frames\xC2\xA0\" (it holds the invisible character U+00A0)"},
        {"click Board", "\"Board\" is not a screen control (nothing on the overlay there takes a click)"},
    };
    for (const auto& [step, message] : cases) {
        // Both streams collect text across runs, so without this a message from an earlier case
        // could satisfy the checks of a later one.
        out.str("");
        err.str("");
        EXPECT_EQ(Run("frames 1\n" + step + "\nframes 1\n"), 1) << step;
        EXPECT_NE(err.str().find("line 2: "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(message), std::string::npos) << step << " -> " << err.str();
        auto lines = Output();
        ASSERT_EQ(lines.size(), 2u) << step;  // the third step never ran
        EXPECT_EQ(lines[1]["step"], 2);
        EXPECT_NE(lines[1]["error"].get<std::string>().find(message), std::string::npos);
    }
}

TEST_F(AutomationDriverTest, NumbersMatchWithinATenThousandthOrAFloatsOwnRounding) {
    struct Case {
        float actual;
        const char* expected;
        bool matches;
    };
    // The plain tolerance is 0.0001: 250.00005 is within it, -10.0009 is not. Large floats need
    // more room, since near 123456 neighbouring floats lie about 0.008 apart. There 123456.7f is
    // really 123456.703125, some 0.003 off the text, and must still match, whereas 123456.9 is a
    // different number.
    const Case cases[] = {
        {250, "250.02", false},        {250, "250.00005", true},       {-10, "-10.0009", false}, {0.1f, "0.1", true},
        {123456.7f, "123456.7", true}, {123456.7f, "123456.9", false}, {1e-5f, "0", true},       {0, "0.0002", false},
    };
    for (const Case& c : cases) {
        probe().pressX = c.actual;
        err.str("");
        EXPECT_EQ(driver.RunStep(std::string("expect Probe DriverProbe pressX ") + c.expected, 1), c.matches)
            << c.actual << " vs " << c.expected << ": " << err.str();
    }
}

TEST_F(AutomationDriverTest, AStopRequestEndsALongStepAtOnceAndSaysHowFarItGot) {
    for (const std::string step : {"frames 1000000", "seconds 100000", "drag 0 0 1 1 100000", "tap 5 5"}) {
        SCOPED_TRACE(step);
        // A new engine for each step starts the frame counter at 0, so the stop point can be
        // compared with it directly.
        Engine fresh;
        fresh.sceneManager().SetBuildList({{"Probe", BuildProbeScene}});
        fresh.LoadSceneNow(0);
        std::ostringstream lines;
        AutomationDriver stoppable(fresh, lines, err);
        // A tap lasts only two frames, so it has to be interrupted after the first; the other
        // steps are long enough to be stopped at 100.
        const long long stopAt = step == "tap 5 5" ? 1 : 100;
        stoppable.stopRequested = [&] { return fresh.time().frame() >= stopAt; };
        std::istringstream script(step + "\nframes 5\n");
        // Being stopped is no failure: the exit code stays 0, and stopped() is what tells it apart
        // from a script that reached its end.
        EXPECT_EQ(stoppable.RunScript(script), 0);
        EXPECT_TRUE(stoppable.stopped());
        // An exact match means the request is looked at after each frame, not once a step or every
        // few frames.
        EXPECT_EQ(fresh.time().frame(), stopAt);
        const auto written = Lines(lines.str());
        ASSERT_EQ(written.size(), 1u) << lines.str();  // the next step never ran
        EXPECT_EQ(written[0]["do"], step);
        EXPECT_EQ(written[0]["stopped"], "after " + std::to_string(stopAt) + " of the step's frames");
    }
}

TEST_F(AutomationDriverTest, AScriptIsTextOfSensibleSize) {
    EXPECT_EQ(Run("\xEF\xBB\xBF"
                  "frames 2\n"),
              0)
        << "an editor's byte-order mark is no part of the step";
    EXPECT_EQ(engine.time().frame(), 2);
    EXPECT_EQ(Run("frames 1\n" + std::string(5000, '#') + "\nframes 1\n"), AutomationDriver::kScriptUnreadable);
    EXPECT_NE(err.str().find("line 2 is longer than 4096 characters"), std::string::npos) << err.str();
    // Grows in lines of 1003 bytes, each well under the line limit, until the text passes 1048576
    // bytes. Only the total size can therefore be what is refused.
    std::string huge;
    while (huge.size() <= (1u << 20)) huge += "# " + std::string(1000, '-') + "\n";
    EXPECT_EQ(Run(huge + "frames 1\n"), AutomationDriver::kScriptUnreadable);
    EXPECT_NE(err.str().find("is longer than 1048576 bytes"), std::string::npos) << err.str();
    EXPECT_EQ(engine.time().frame(), 3) << "no step past the limit runs";
}

TEST_F(AutomationDriverTest, PrefsLifecycleAndLogLinesInOrder) {
    PlayerPrefs::SetInt("Money", 250);
    // Pausing also takes the focus away and resuming gives it back, while focus-lost changes the
    // focus alone. The expectations pass without a frames step, so these calls reach the
    // components at once.
    const int result = Run(
        "pref Money\n"
        "pref Missing\n"
        "pause\n"
        "expect Probe DriverProbe paused true\n"
        "expect Probe DriverProbe focused false\n"
        "resume\n"
        "expect Probe DriverProbe focused true\n"
        "focus-lost\n"
        "expect Probe DriverProbe focused false\n"
        "screenshot shot.png\n"
        "quit\n"
        "frames 100\n");
    ASSERT_EQ(result, 0) << err.str();
    EXPECT_TRUE(driver.quitSent());
    EXPECT_EQ(PlayerPrefs::GetInt("ProbeQuits"), 1);
    EXPECT_EQ(engine.time().frame(), 0);  // nothing runs after quit

    auto lines = Output();
    // Eleven steps run up to and including quit, and the probe's log message adds a twelfth line.
    // The log line precedes the quit line because a step's own line is written after the step has
    // done its work.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], Json::parse(R"({"step":1,"do":"pref Money","frame":0,"pref":"Money","value":250})"));
    // A pref that was never stored gives a null value rather than an error, so the script carries
    // on.
    EXPECT_TRUE(lines[1]["value"].is_null());
    EXPECT_TRUE(lines[9].contains("error"));  // headless: no picture, the script goes on
    EXPECT_EQ(lines[10], Json::parse(R"({"log":"probe saw quit"})"));
    EXPECT_EQ(lines[11]["do"], "quit");
}

TEST_F(AutomationDriverTest, LoadSceneReplacesTheSceneAtOnce) {
    // No frame is run between the steps, so the new scene's object must already be there for the
    // next line. The dump then holds one object, which shows that nothing of the probe scene is
    // left.
    ASSERT_EQ(Run("load-scene 1\nexpect Lonely GameObject name Lonely\ndump\n"), 0) << err.str();
    auto lines = Output();
    EXPECT_EQ(lines.back()["scene"], 1);
    EXPECT_EQ(lines.back()["objects"].size(), 1u);
}

TEST_F(AutomationDriverTest, ClickPressesAControlAndRunsAFrame) {
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<Canvas>();
    GameObject* play = GameObject::Create("Play", hud->transform());
    play->AddComponent<RectTransform>();
    int clicks = 0;
    play->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    GameObject* closed = GameObject::Create("Closed", hud->transform());
    closed->AddComponent<RectTransform>();
    closed->AddComponent<Button>();
    // An inactive control cannot be clicked. It gets its own message, different from the one for
    // an object that is no screen control at all.
    closed->SetActive(false);

    ASSERT_TRUE(driver.RunStep("click HUD/Play", 1)) << err.str();
    EXPECT_EQ(clicks, 1);
    // The step runs the frame itself, so a script needs no "frames 1" after a click.
    EXPECT_EQ(engine.time().frame(), 1);
    EXPECT_FALSE(driver.RunStep("click HUD/Closed", 2));
    EXPECT_NE(err.str().find("line 2: \"HUD/Closed\" is not a control that can be clicked now"), std::string::npos)
        << err.str();
}

TEST_F(AutomationDriverTest, TapObjectTapsWhereTheMainCameraSeesIt) {
    // The probe scene has no camera, and without one there is no way to turn a world position into
    // a screen point, so the step has to fail.
    EXPECT_FALSE(driver.RunStep("tap-object Probe", 1));
    EXPECT_NE(err.str().find("no main camera"), std::string::npos) << err.str();

    GameObject* eye = GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    eye->transform()->SetPosition({0, 0, -10});
    GameObject::Find("Board/Cell_0")->transform()->SetPosition({0, 0, -20});  // behind the camera

    ASSERT_TRUE(driver.RunStep("tap-object Probe", 2)) << err.str();
    EXPECT_EQ(probe().presses, 1);
    // The probe sits at the origin, straight ahead of the camera at x = 0 and y = 0, and so lands
    // in the middle of the screen.
    EXPECT_NEAR(probe().pressX, 540, 0.01);  // the screen's middle of 1080 pixels
    ASSERT_TRUE(driver.RunStep("drag-object Probe Board/Cell_1 3", 3)) << err.str();
    EXPECT_EQ(probe().releases, 2);
    // The tap takes 2 frames, and the drag takes 5: one for the press, three moves and one for the
    // release. The failed first step ran none.
    EXPECT_EQ(engine.time().frame(), 2 + 5);
    auto lines = Output();
    EXPECT_NEAR(lines.back()["from"]["y"].get<double>(), 960, 0.01);
    EXPECT_GT(lines.back()["to"]["x"].get<double>(), 540);  // Cell_1 lies to the right

    // The cell was moved to z = -20 while the camera looks along +Z from z = -10. Having a
    // position is not enough; the object must lie in front to be tapped.
    EXPECT_FALSE(driver.RunStep("tap-object Board/Cell_0", 4));
    EXPECT_NE(err.str().find("is behind the main camera"), std::string::npos) << err.str();
}
