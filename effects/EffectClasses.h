// The element effect classes of the prototype table.
#pragma once

#include "effects/BaseEffect.h"
#include "effects/DanceOfWind.h"
#include "effects/DarkEffects.h"
#include "effects/EarthEffects.h"
#include "effects/FireEffects.h"
#include "effects/IceEffects.h"
#include "effects/LightEffects.h"
#include "effects/Meteorolite.h"
#include "effects/MovieEffects.h"
#include "effects/OverlayEffects.h"
#include "effects/WindEffects.h"
