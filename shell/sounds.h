/*
 * Names one sound bank's class, module and table for the include that follows.
 */
#pragma once

#include "shell/sound_controller.h"

#define BANK_CLASS SoundController_VAVClass
#define BANK_MODULE "VAVClass"
#define BANK_TABLE "shell/sounds.def"
#include "shell/sound_bank.inc"
