/*
 * Names the map's sound controller, module and table for the shared sound_bank.inc.
 */
#pragma once

#include "shell/sound_controller.h"

#define BANK_CLASS SoundController_SelectionScreen
#define BANK_MODULE "SelectionScreen"
#define BANK_TABLE "levelmap/sounds.def"
#include "shell/sound_bank.inc"
