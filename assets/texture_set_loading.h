// Loading the texture sets into their GL textures: at start-up what is ready
// for the first frame, then, frame by frame, what the preparing thread
// finishes later.
#pragma once

// Names every set's textures and loads the images prepared for the first
// frame (takeStartTextureImages), counting the others as pending.
void startLoadingTextureSets();

// Loads the images prepared since, if any. Called before each frame.
void loadReadyTextureImages();
