#pragma once
void FloorMasterMain(int start, int edited, int edit);
