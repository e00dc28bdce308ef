// The entry point hosts look up in quenmora.so.

#include <vamp-sdk/PluginAdapter.h>
#include <vamp/vamp.h>

#include "vamp/pitch_plugin.h"
#include "vamp/precise_plugin.h"

// Hands a host the descriptor for index 0 or 1, and null beyond, which ends its enumeration. The
// adapters are static because the host keeps using a descriptor after the call returns.
extern "C" __attribute__((visibility("default"))) const VampPluginDescriptor*
vampGetPluginDescriptor(unsigned int version, unsigned int index) {
    if (version < 1) {
        return nullptr;
    }
    static Vamp::PluginAdapter<vamp::PitchPlugin> pitch;
    static Vamp::PluginAdapter<vamp::PrecisePlugin> precise;
    switch (index) {
        case 0:
            return pitch.getDescriptor();
        case 1:
            return precise.getDescriptor();
        default:
            return nullptr;
    }
}
