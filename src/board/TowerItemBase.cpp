#include "board/TowerItemBase.h"

// Out of line so that the vtable lives in one object file.
TowerItemBase::~TowerItemBase() = default;
