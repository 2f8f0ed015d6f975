#pragma once
#include "platform/core/clock.h"
