// The setting screens and the graphic modes' captions.
#pragma once

const char *GetGraphicalModeCaption(int mode);
