// Music tracks and their command queue.
#pragma once

// Executes at most one entry of the music queue.
void MusicEachFrame();
