/*
 * Sets the names from which sound_bank.inc builds this module's sound bank.
 */
#pragma once

#include "shell/sound_controller.h"

#define BANK_CLASS SoundController_Camping
#define BANK_MODULE "Zazezuz4"
#define BANK_TABLE "activity/zazezuz4/sounds.def"
#include "shell/sound_bank.inc"
