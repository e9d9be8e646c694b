/*
 * Defines SoundController_Bramblet by giving the shared sound bank its three parameters.
 */
#pragma once

#include "shell/sound_controller.h"

#define BANK_CLASS SoundController_Bramblet
#define BANK_MODULE "Bramblet"
#define BANK_TABLE "activity/bramblet/sounds.def"
#include "shell/sound_bank.inc"
