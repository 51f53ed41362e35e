/*
 * Checks lookups of components by type and of objects by tag, across a scene and along a
 * hierarchy. Markers carry a number set when they are added, so a query's result can be compared
 * as a list of ints that shows both what was found and in what order. Special and Hybrid derive
 * from Marker, which lets the tests ask for a base class and get a derived component back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Scene.hpp"
#include "platform/time/Engine.hpp"

namespace {
struct Marker : MonoBehaviour {
    int order = 0;
    explicit Marker(int n = 0) : order(n) {}
};
struct Special : Marker {
    using Marker::Marker;
};
// Another base first, so the component sits at an offset inside the object.
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
struct Hybrid : Listener, Marker {};

std::vector<int> Orders(const std::vector<Marker*>& found) {
    std::vector<int> out;
    for (Marker* m : found) out.push_back(m->order);
    return out;
}
}  // namespace

TEST(SceneQueries, FindInCreationOrderAndSkipInactiveUnlessAsked) {
    Engine engine;
    Scene& scene = engine.NewScene("Test");
    GameObject* root = GameObject::Create("Root");
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject::Create("A", off->transform())->AddComponent<Marker>(1);  // under an inactive parent
    root->AddComponent<Special>(2);
    GameObject* tagged = GameObject::Create("Tagged", root->transform());
    tagged->SetTag("Player");
    tagged->AddComponent<Marker>(3);
    GameObject* hiddenTagged = GameObject::Create("HiddenTagged");
    hiddenTagged->SetTag("Player");
    hiddenTagged->SetActive(false);
    hiddenTagged->AddComponent<Marker>(4);
    GameObject::Create("B")->AddComponent<Marker>(5)->SetEnabled(false);  // disabled still counts
    // A template never shows up in the scene's queries.
    GameObject::CreateTemplate("T")->AddComponent<Marker>(6);

    // Marker 1 is left out because its parent is inactive and 4 because its own object is; 2 is a
    // Special found through its base class.
    EXPECT_EQ((std::vector<int>{2, 3, 5}), Orders(scene.FindObjectsOfType<Marker>()));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), Orders(scene.FindObjectsOfType<Marker>(true)));
    EXPECT_EQ(2, scene.FindObjectOfType<Marker>()->order);
    EXPECT_EQ(1, scene.FindObjectOfType<Marker>(true)->order);
    EXPECT_EQ(2, scene.FindObjectOfType<Special>()->order);
    EXPECT_EQ(tagged, GameObject::FindWithTag("Player"));
    EXPECT_EQ((std::vector<GameObject*>{tagged}), scene.FindGameObjectsWithTag("Player"));
    EXPECT_EQ(nullptr, GameObject::FindWithTag("Nobody"));
    EXPECT_TRUE(tagged->CompareTag("Player"));

    // Activity counts as it stands at the time of the query: with both tagged objects asleep
    // nothing matches, and waking the second makes it the match.
    tagged->SetActive(false);
    EXPECT_EQ(nullptr, GameObject::FindWithTag("Player"));
    hiddenTagged->SetActive(true);
    EXPECT_EQ(hiddenTagged, GameObject::FindWithTag("Player"));

    // The order stays the creation order after objects in between go.
    Object::Destroy(root);
    // The pending destroy is carried out within this frame. Tagged is a child of Root and goes
    // with it, so markers 2 and 3 both disappear.
    engine.Frame(1.0f / 60);
    GameObject::Create("C")->AddComponent<Marker>(7);
    // Marker 4 shows up now that its object is active, 1 stays hidden under Off, and 7 comes last
    // as the newest.
    EXPECT_EQ((std::vector<int>{4, 5, 7}), Orders(scene.FindObjectsOfType<Marker>()));
    std::vector<std::string> roots;
    for (GameObject* r : scene.GetRootGameObjects()) roots.push_back(r->name);
    EXPECT_EQ((std::vector<std::string>{"Off", "HiddenTagged", "B", "C"}), roots);
}

TEST(SceneQueries, ComponentLookupsOnAHierarchy) {
    Engine engine;
    engine.NewScene("Test");
    GameObject* root = GameObject::Create("Root");
    auto* top = root->AddComponent<Marker>(1);
    GameObject* mid = GameObject::Create("Mid", root->transform());
    auto* midMarker = mid->AddComponent<Special>(2);
    GameObject* low = GameObject::Create("Low", mid->transform());
    low->AddComponent<Marker>(3);
    low->SetActive(false);
    EXPECT_EQ(midMarker, mid->GetComponentInParent<Marker>());  // its own first
    EXPECT_EQ(top, GameObject::Create("Leaf", root->transform())->GetComponentInParent<Marker>());
    // Low's own Marker is not a Special, so the search climbs to Mid; passing true lets it start
    // from an inactive object.
    EXPECT_EQ(midMarker, low->GetComponentInParent<Special>(true));
    EXPECT_EQ((std::vector<int>{1, 2}), Orders(root->GetComponentsInChildren<Marker>()));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Orders(root->GetComponentsInChildren<Marker>(true)));
    EXPECT_EQ(midMarker, root->GetComponentInChildren<Special>());
    // Low does have a Marker, but the object is inactive and the flag is not given, so even its
    // own component is skipped.
    EXPECT_EQ(nullptr, low->GetComponentInChildren<Marker>());
    EXPECT_EQ("Special", midMarker->TypeName());
    // Casts are worked out once per class: the second ask of each must agree with the first.
    auto* hybrid = low->AddComponent<Hybrid>();
    for (int ask = 0; ask < 2; ++ask) {
        EXPECT_EQ(hybrid, low->GetComponent<Hybrid>());
        // The cast moves the pointer past the Listener part to the Marker inside the Hybrid, and
        // the lookup must give that same adjusted address. The Hybrid was added last, so it is at
        // the back.
        EXPECT_EQ(static_cast<Marker*>(hybrid), low->GetComponents<Marker>().back());
        // A failed cast has to repeat as reliably as a successful one: neither Marker nor Hybrid
        // is a Special.
        EXPECT_EQ(nullptr, low->GetComponent<Special>());
        EXPECT_EQ(midMarker, mid->GetComponent<Marker>());
    }
}
