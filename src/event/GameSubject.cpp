/*
 * Keeps the bus behind a function-local static pointer, so no destructor runs at exit.
 */
#include "event/GameSubject.h"

VexObservable* GameSubject::getInstance() {
    static VexObservable* const instance = new VexObservable();
    return instance;
}
