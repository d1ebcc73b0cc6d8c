// The help page: every key of the demo in both languages.

#include "scene/status_text.h"

namespace {

// One row of the page with both translations side by side. Position, set and scale are shared, so
// they must suit the longer of the two texts.
struct HelpLine {
    // Stored here, not taken from the place in the table: 14 is left out, which leaves a gap
    // before the camera section.
    int row;
    int column;
    // 0 for the first three rows and the camera heading, 1 for the rest; handed on to the text
    // item unchanged.
    int set;
    const char* english;
    const char* slovak;
    // 1 except for the two longest lines: row 18 has 0.94 and row 24 has 0.75. A line that grows
    // much longer may need a smaller value too.
    float scaleX;
};

// Nothing ties these texts to the rules that read the keys, so a key that changes its meaning
// needs its line changed here in both languages. The Slovak is written in plain letters without
// accents.
const HelpLine helpLines[] = {
    {1, 15, 0, "Program: Lumivale", "Program: Lumivale", 1.0f},
    {2, 8, 0, creditLine, creditLine, 1.0f},
    {3, 10, 0, "Controls:", "Pouzivane klavesy:", 1.0f},
    {4, 2, 1, "O - change model", "O - meni model", 1.0f},
    {5, 2, 1, "space - change mode - first row", "medzernik - meni mod - prvy riadok", 1.0f},
    {6, 2, 1, "1,2,3,... - change phase - second row", "1,2,3,... - meni fazu - druhy riadok",
     1.0f},
    {7, 2, 1, "B - switch setting parameter", "B - prepina nastavovany parameter", 1.0f},
    {8, 2, 1, "M - increase, N - decrease setting parameter",
     "M - zvysuje, N - znizuje nastavovany parameter", 1.0f},
    {9, 2, 1, "L - set light position", "L - nastavy polohu svetla", 1.0f},
    {10, 2, 1, "K - on/off rotation of light", "K - spusti rotaciu svetla", 1.0f},
    {11, 2, 1, "F1 - switch to window", "F1 - prepne do okna", 1.0f},
    {12, 2, 1, "F12 - take screenshot", "F12 - urobi screenshot", 1.0f},
    {13, 2, 1, "H - help", "H - help", 1.0f},
    {15, 2, 0, "Controls of camera:", "Ovladanie kamery:", 1.0f},
    {16, 2, 1, "V - change type of camera", "V - meni typ kamery", 1.0f},
    {17, 2, 1, "C - change ot mode of mouse (q3, 3ds)", "C - zmena rezimu mysi (q3, 3ds)", 1.0f},
    {18, 2, 1, "W,S,arrow up,down,left and right button (q3 mode) - move forward and backward",
     "W,S,sipka hore,dole,lave a prave tlacitko (q3 mod) - pohyb dopredu a dozadu", 0.94f},
    {19, 2, 1, "A,D,Delete,Insert - move left and right",
     "A,D,Delete,Insert - pohyb do boka vlavo vpravo", 1.0f},
    {20, 2, 1, "Home,End - move up and down", "Home,End - pohyb hore, dole", 1.0f},
    {21, 2, 1, "arrow right,left and moving mouse <-> - rotation about y axis",
     "sipka vpravo,vlavo a pohyb mysov <->  - rotacia okolo osi y", 1.0f},
    {22, 2, 1, "Page Up, Page Down a moving mouse | - rotation about x axis",
     "Page Up, Page Down a pohyb mysov | - rotacia okolo osi x", 1.0f},
    {23, 2, 1, "E,Q -rotation about z axis, only in FlyRotate",
     "E,Q - rotacia okolo osi z, iba pri FlyRotate", 1.0f},
    {24, 2, 1,
     "+ and - on numeric. and button (q3 mode) - change distance to center, if rot. about "
     "center",
     "+ a - na num. klav. a tlacitka (q3 mod) - zmena vzdialenosti k stredu, pri rot. okolo "
     "stredu",
     0.75f},
    {25, 2, 1, "Shift - slow moving", "Shift - pomalsi pohyb", 1.0f},
    {26, 2, 1, "R - reset camera", "R - reset kamery", 1.0f},
    {27, 2, 1, "in 3ds mode mouse:", "V 3ds mode mysi:", 1.0f},
    {28, 2, 1, "left button - rotation about x and y", "lave tlacitko - rotacie okolo x a y", 1.0f},
    {29, 2, 1, "right button - move horizontaly and vertikalny",
     "prave tlacitko - posun horizontaly a vertikalny", 1.0f},
    {30, 2, 1, "both button - move forward and backward, raotation about z axis (FLY)",
     "obidve tlacitka - posun do predu a dozadu, rotacia okolo osi z (FLY)", 1.0f},
    {31, 2, 1, "wheel - change distance to center",
     "koliesko - priblizovanie a vzdialovanie od stredu", 1.0f},
    {32, 2, 1, "G - renderer: fixed function, shader twin, difference x 8",
     "G - vykreslovanie: pevne funkcie, shader dvojca, rozdiel x 8", 1.0f},
    {33, 2, 1, "Ctrl+L - switch language (English, Slovak)",
     "Ctrl+L - prepina jazyk (anglicky, slovensky)", 1.0f},
    {34, 2, 1, "U - fixes: none, cube map, cube map + renormalised levels",
     "U - opravy: ziadne, kockova mapa, kocka + renormalizovane urovne", 1.0f},
};

}  // namespace

// Builds a fresh list on each call, one item per table line in table order, so a switch of
// language shows with the next call.
std::vector<TextItem> helpPageLines(Language language) {
    std::vector<TextItem> items;
    for (const HelpLine& line : helpLines) {
        TextItem item;
        item.column = line.column;
        item.row = line.row;
        item.set = line.set;
        item.text = inLanguage(language, line.english, line.slovak);
        item.scaleX = line.scaleX;
        // The credit line stands out in a pale blue.
        if (line.row == 2) {
            // Chosen by row number, not by text: if the credit line moves to another row, the test
            // must move with it. The other lines keep the colour a TextItem starts with.
            item.colour = {0.9f, 0.9f, 1.0f};
        }
        items.push_back(item);
    }
    return items;
}
