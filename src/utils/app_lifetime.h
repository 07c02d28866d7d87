#pragma once

class QObject;

// Deletes the object as the application's destructor begins, while the
// application is still whole, not among its children once it is half gone:
// a network manager's own thread goes on delivering events while the manager
// is deleted, and crashes if the application has already let go of itself.
void deleteBeforeApplicationEnds(QObject *object);
