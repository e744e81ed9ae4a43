// An empty type beside the analytics wrapper (talkingDataSdk): it has no fields and no operations beyond
// being made, and nothing uses it yet.
#pragma once

class talkingDataType {};
