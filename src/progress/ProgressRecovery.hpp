#pragma once

// At a start, before the boot scene chooses where to go, the store's progress and the circuit
// save file's are made one moment again. The save file is written first at every save point and
// is always whole, so whenever the two differ (a store that is lost, fresh or set aside as
// damaged; a kill between the file and the store's commit; a save file that never landed) the
// file's progress is taken, and the store is written from it.
class ProgressRecovery {
public:
    static void Run();
};
