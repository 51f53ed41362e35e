#pragma once
#include <vector>

class Camera;
class GameObject;
class Kiv_Bin;
class Kiv_GridController;
class Kiv_GridSlot;
class Transform;
struct Vector3;

struct BoardDesc {
    int cells = 9;  // a 3 × 3 board
};

// The world around the merge board:
//   MainCamera   tagged "MainCamera"; Light   the sun
//   Floor        the drag surface (layer 1) and the floor a tap boosts, tagged "Floor"
//   Board        Kiv_GridController; Cell_0..Cell_8 with trigger volumes on layer 2
//   Bin          Kiv_Bin with its refund text IncomeFX/Text
class BoardBuilder {
public:
    struct Result {
        Camera* camera = nullptr;
        GameObject* floor = nullptr;
        GameObject* board = nullptr;
        Kiv_GridController* grid = nullptr;
        std::vector<Kiv_GridSlot*> cells;
        Kiv_Bin* bin = nullptr;
    };

    // The camera, light and floor come first: the circuit manager takes the camera on creation.
    static Result BuildStage();
    static void BuildBoard(Result& r, const BoardDesc& desc);
    // One cell of a board with three columns, named "Cell_" + index, placed by its index.
    static Kiv_GridSlot* BuildCell(Transform* board, int index);
    // The bin with its refund text IncomeFX/Text, at a world position.
    static Kiv_Bin* BuildBin(Vector3 position);
};
