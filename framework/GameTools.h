// Printing, the screen curtain and the scene-loop counter.
#pragma once

// Steps and draws the curtain, at most once per frame number.
void CurtainEachFrame();
