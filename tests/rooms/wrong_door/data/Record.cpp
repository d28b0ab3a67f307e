#include "data/Record.h"
#include "base/Log.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
