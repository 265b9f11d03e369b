// The interlayer material texts, marked for the message catalogue; the callers translate them.
#include "dialogue/interlayer_material.h"

#include "console/translation.h"

namespace trafo {

std::string_view interlayerMaterial(Interlayer interlayer) {
    switch (interlayer) {
        case Interlayer::ThinWirePaper:
            return N_(" papir K30 CSN 502612");
        case Interlayer::MediumWirePaper:
            return N_(" papir S1 CSN 502621");
        case Interlayer::ThickWireBoard:
            return N_(" lepenka 0,1mm CSN 503178");
        case Interlayer::None:
            break;
    }
    return N_("       bez prokladu");
}

std::string_view interlayerMaterial(const DesignRecord& record, double k) {
    return interlayerMaterial(interlayerOf(record, k));
}

}  // namespace trafo
