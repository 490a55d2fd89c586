// Sound effects and their queue.
#pragma once

// Executes at most one entry of the effect queue; 1 when it was a play.
int SEEachFrame();
