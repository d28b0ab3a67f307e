#pragma once
#include "util/Other.h"
#include "data/Record.h"
