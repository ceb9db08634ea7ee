// Carrying out what the keys asked of the window: quitting, full screen and
// loading the start view's camera.
#pragma once

// Called at the start of every frame, with the window's context current.
void actOnRequests();
