#pragma once
// The close request's answer lives with the tabs' base, below the game screen, so that the
// collections' panels answer it too.
#include "presentation/CloseActionState.h"
