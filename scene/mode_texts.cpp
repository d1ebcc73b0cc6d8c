/*
 * Turns the mode and phase in DemoState into the words for the status lines and decides whether a
 * phase has a parameter line. Fixed phase names come from one table per mode, read through pick;
 * texts that carry a live value, such as the exponent, are put together on each call. Nothing here
 * changes the state.
 */
#include "scene/mode_texts.h"

#include "scene/format_significant.h"

namespace {

struct PhaseText {
    const char* english;
    const char* slovak;
};

const PhaseText mode1Phases[] = {
    {"Wire frame", "Droteny model"},
    {"Flat shading", "Flat(rovinne) tienovanie"},
    {"Without texturing", "Bez textury"},
    {"With texturing", "S texturou"},
    {"With texturing + GL EXT separate specular color",
     "S texturou + GL EXT separate specular color"},
};

const PhaseText mode2Phases[] = {
    {" N - normal map", " N - normalova mapa"},
    {"   L - vector to light", "   L - vektor svetla"},
    {" N.L - lighting per pixels without texture", " N.L - osvetlenie po pixeloch bez textury"},
    {"(N.L)xBASE - lighting with texture", "(N.L)xBASE - osvetlenie s texturou"},
};

const PhaseText mode3Phases[] = {
    {"   N - normal map", "   N - normalova mapa"},
    {"     L - vector to light", "     L - vektor svetla"},
    {"   N.L", "   N.L"},
    {"  (N.L)x(1-ambient) + ambient", "  (N.L)x(1-ambient) + ambient"},
    {"( (N.L)x(1-ambient) + ambient )xBASE", "( (N.L)x(1-ambient) + ambient )xBASE"},
    {"   N.L       + ambient", "   N.L       + ambient"},
    {"  (N.L)xBASE + ambientxBASE - 2pass", "  (N.L)xBASE + ambientxBASE - 2pass"},
};

// Only phases 1 and 2 have fixed names. Phase 3 is built from the exponent in modePhaseText, and
// phases 4 and 5 fall past the end and give an empty text.
const PhaseText mode4Phases[] = {
    {" N - normal map", " N - normalova mapa"},
    {"   H - HalfVector = Normalize(VertexToEyeVector+LightVector)",
     "   H - HalfVector = Normalize(VertexToEyeVector+LightVector)"},
};

// The array is taken by reference so that its length is deduced: a line added to a table widens
// the accepted phases with no count to update.
template <size_t count>
std::string pick(Language language, const PhaseText (&texts)[count], int phase) {
    // Phases count from 1 and the table from 0, so phase 4 of mode 3 reads entry 3, while phase 0
    // or 8 gives an empty text instead of reading outside the table.
    if (phase < 1 || phase > static_cast<int>(count)) {
        return "";
    }
    return inLanguage(language, texts[phase - 1].english, texts[phase - 1].slovak);
}

}  // namespace

std::string modeHeaderText(Language language, const DemoState& state) {
    switch (state.mode) {
        case 1:
            return inLanguage(language, "Basic texturing - setting division N and M",
                              "Zakladne texturovanie  - nastavenie delenia N a M");
        case 2:
            return std::string(inLanguage(language, "Diffuse, setting N and M, DOT3 strong = ",
                                          "Diffuse, nastavenie N a M, DOT3strong = ")) +
                   formatSignificant(state.dot3Strength, 3);
        case 3:
            return std::string(inLanguage(
                       language, "Diffuse + Ambient, setting Ambient M and N,  Ambient = ",
                       "Diffuse + Ambient, nastavenie Ambient M a N, Ambient = ")) +
                   formatSignificant(state.ambient, 3);
        case 4:
            return inLanguage(language, "specular", "specular - zrkadlova zlozka");
        default:
            return "diffuse + specular + ambient";
    }
}

std::string modePhaseText(Language language, const DemoState& state, bool twoPass) {
    switch (state.mode) {
        case 1:
            return pick(language, mode1Phases, state.phase);
        case 2:
            return pick(language, mode2Phases, state.phase);
        case 3:
            // The table's wording with the pass count added; in the other phases and modes twoPass
            // changes nothing.
            if (state.phase == 5 && twoPass) {
                return "( (N.L)x(1-ambient) + ambient )xBASE - 2pass";
            }
            return pick(language, mode3Phases, state.phase);
        case 4:
            if (state.phase == 3) {
                return "(N.H)^" + std::to_string(state.specularExponent) +
                       inLanguage(language, " , setting exponent N and M",
                                  " , nastavenie exponentu N a M");
            }
            return pick(language, mode4Phases, state.phase);
        default:
            return state.phase == 1 ? "(N.L)xBASE" : "";
    }
}

bool hasParameterLine(const DemoState& state) {
    if (state.mode == 4) {
        return state.phase == 4 || state.phase == 5;
    }
    if (state.mode >= 1 && state.mode <= 3) {
        return false;
    }
    // Mode 5 has its line in phases 2 and 3, which modePhaseText leaves without a name, as it does
    // phases 4 and 5 of mode 4.
    return state.phase == 2 || state.phase == 3;
}

// Ambient joins in the later of the two phases with a line: mode 4 phase 5 and mode 5 phase 3 give
// true, mode 4 phase 4 and mode 5 phase 2 false.
bool parameterLineHasAmbient(const DemoState& state) {
    return hasParameterLine(state) && state.phase == (state.mode == 4 ? 5 : 3);
}
