#pragma once

#include "datagen/Image.h"
#include "datagen/Model3ds.h"

#include <vector>

namespace datagen {

// The face texture of a brick of one colour; damage 0 (whole) to 2.
Image BrickTexture(Color base, int damage, uint32_t seed);
// The explosive brick's striped face ("box300").
Image HazardTexture();
// A sphere-map picture for chrome-like reflections, tinted.
Image ChromeEnvironment(Color tint);
// Every material of the game's library "materials.3ds", in library order.
const std::vector<MaterialDef>& GameMaterials();

} // namespace datagen
