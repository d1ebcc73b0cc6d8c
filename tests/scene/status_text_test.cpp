/*
 * Checks the on-screen text as data, without drawing it: a DemoState and a language go in, a list
 * of TextItem with row, column, text and colour comes out. Most checks flatten a row into one
 * string with rowText, so a wrong column shows up as wrong spacing, while find and the loops over
 * items look at single pieces. The tests change one state step by step, so later expectations in a
 * test depend on the values set earlier in it.
 */
#include "scene/status_text.h"

#include <gtest/gtest.h>

#include "gl/gl_caps.h"
#include "platform/settings.h"
#include "scene/phase_table.h"
#include "scene/phase_texts.h"

namespace {

// GoogleTest builds a new fixture for each test, so a test that ends in Slovak leaves the next one
// starting in English.
class LanguageTest : public ::testing::Test {
  protected:
    Language language = Language::English;
};

// Matches the whole text and returns the first hit, or null when there is none. The pointer leads
// into the caller's vector, so that vector must outlive it.
const TextItem* find(const std::vector<TextItem>& items, const std::string& text) {
    for (const TextItem& item : items) {
        if (item.text == text) {
            return &item;
        }
    }
    return nullptr;
}

// The line as it reads on screen: every item at its column, the gaps blank.
std::string rowText(const std::vector<TextItem>& items, int row) {
    std::string line;
    for (const TextItem& item : items) {
        if (item.row != row) {
            continue;
        }
        // The line only ever grows, so items may come in any order. An item at column 13 on an
        // empty line first gets 13 blanks before it.
        if (line.size() < item.column + item.text.size()) {
            line.resize(item.column + item.text.size(), ' ');
        }
        // Replaces as many characters as it writes, so the length stays put; where items overlap,
        // the later one wins.
        line.replace(item.column, item.text.size(), item.text);
    }
    // A row without items gives an empty string, which is how the help page's blank row 14 is
    // checked.
    return line;
}

using StatusTextTest = LanguageTest;

TEST_F(StatusTextTest, StatusLinesInBothLanguages) {
    DemoState state;
    state.phase = 3;
    language = Language::English;
    // The empty phase text leaves only the counter on row 2. The mode is not set here, so row 1
    // also pins the mode a new DemoState starts in.
    std::vector<TextItem> items =
        statusLines(language, state, 60.0f, headerLine(language, state), "");
    EXPECT_EQ(rowText(items, 0), "60.");
    EXPECT_EQ(rowText(items, 1), "mode 5 to 5:diffuse + specular + ambient");
    EXPECT_EQ(rowText(items, 2), "phase 3 to 3:");

    language = Language::Slovak;
    state.mode = 3;
    state.phase = 2;
    items = statusLines(language, state, 59.94f, headerLine(language, state),
                        phaseLine(language, state, phaseEntry(state).globe[0]));
    EXPECT_EQ(rowText(items, 0), "59.94");
    EXPECT_EQ(rowText(items, 1),
              "mod  3 z 5:Diffuse + Ambient, nastavenie Ambient M a N, Ambient = 0.4");
    EXPECT_EQ(rowText(items, 2), "faza 2 z 7:     L - vektor svetla");
    for (const TextItem& item : items) {
        EXPECT_EQ(item.set, 0);
    }
}

TEST_F(StatusTextTest, HeaderFiguresFollowTheSignificantDigitRule) {
    language = Language::English;
    DemoState state;
    state.mode = 3;
    // Zero keeps its decimal point as "0.", and 0.05 turns into "5.e-002" with a three-digit
    // exponent.
    state.ambient = 0.0f;
    EXPECT_EQ(headerLine(language, state),
              "Diffuse + Ambient, setting Ambient M and N,  Ambient = 0.");
    state.ambient = 0.05f;
    EXPECT_EQ(headerLine(language, state),
              "Diffuse + Ambient, setting Ambient M and N,  Ambient = 5.e-002");
    state.mode = 2;
    state.dot3Strength = 1.69f;
    EXPECT_EQ(headerLine(language, state), "Diffuse, setting N and M, DOT3 strong = 1.69");
    state.mode = 4;
    state.phase = 3;
    state.specularExponent = 7;
    // Looked up only after mode and phase are set, because phaseEntry chooses by them. Only the
    // language changes afterwards, so the same recipe serves both checks.
    const Recipe& exponentRecipe = phaseEntry(state).globe[0];
    EXPECT_EQ(phaseLine(language, state, exponentRecipe), "(N.H)^7 , setting exponent N and M");
    language = Language::Slovak;
    EXPECT_EQ(phaseLine(language, state, exponentRecipe), "(N.H)^7 , nastavenie exponentu N a M");
}

// Mode 3 phase 5 fits the base texture on a third unit of the globe; with two units, and always
// on the model, it takes a second pass, and the phase line says so.
TEST_F(StatusTextTest, TheFormDrawnNamesItsPassesOnThePhaseLine) {
    DemoState state;
    state.mode = 3;
    state.phase = 5;
    GlCaps caps;
    caps.maxTextureUnits = 3;
    const PhaseEntry& entry = phaseEntry(state);
    const std::string onePass = "( (N.L)x(1-ambient) + ambient )xBASE";
    const std::string twoPasses = onePass + " - 2pass";
    for (Language in : {Language::English, Language::Slovak}) {
        EXPECT_EQ(phaseLine(in, state, recipeFor(entry, View::Globe, caps)), onePass);
        EXPECT_EQ(phaseLine(in, state, recipeFor(entry, View::Model, caps)), twoPasses);
    }
    // The entry stays the same; the lower unit count alone makes recipeFor choose the other form
    // for the globe. The pass count is checked too, so the text cannot drift from the recipe.
    caps.maxTextureUnits = 2;
    EXPECT_EQ(phaseLine(language, state, recipeFor(entry, View::Globe, caps)), twoPasses);
    EXPECT_EQ(recipeFor(entry, View::Globe, caps).passes.size(), 2u);
}

TEST_F(StatusTextTest, ParameterLineColumnsAndTheSelectedParameterInRed) {
    language = Language::English;
    DemoState state;
    state.mode = 4;
    state.phase = 5;
    std::vector<TextItem> items = parameterLine(language, state);
    EXPECT_EQ(rowText(items, 2),
              std::string(13, ' ') + "(N.H)^4x(specular=0.8) + (ambient=0.4)xBase");

    struct Case {
        int selected;
        const char* red;
    };
    // The selection numbers do not follow the order on the line: 0 is the ambient, which stands
    // last, 1 the exponent, which stands first, and 2 the specular.
    for (const Case& c : {Case{0, "(ambient=0.4)"}, Case{1, "4"}, Case{2, "(specular=0.8)"}}) {
        state.selectedParameter = c.selected;
        for (const TextItem& item : parameterLine(language, state)) {
            const bool red = item.colour.red == 1.0f && item.colour.green == 0.0f;
            // Comparing two truth values catches both a selected item that is not red and any
            // other item that is.
            EXPECT_EQ(red, item.text == c.red) << item.text << " with " << c.selected;
        }
    }

    language = Language::Slovak;
    state.mode = 5;
    state.phase = 2;
    state.specularExponent = 12;
    items = parameterLine(language, state);
    EXPECT_EQ(rowText(items, 2), std::string(11, ' ') + "(N.L)xBASE + (N.H)^12x(specular=0.8)");
    // The exponent is an item of its own, so its column can be checked: 11 blanks plus the 19
    // characters of "(N.L)xBASE + (N.H)^" put it at 30.
    EXPECT_EQ(find(items, "12")->column, 30);
    state.phase = 1;
    EXPECT_FALSE(hasParameterLine(state));

    // Values the keys leave between the round ones: the specular keeps two significant
    // digits, the ambient three.
    language = Language::English;
    state.mode = 4;
    state.phase = 5;
    state.specularExponent = 4;
    state.specular = 0.8375f;
    state.ambient = 0.43691f;
    EXPECT_EQ(rowText(parameterLine(language, state), 2),
              std::string(13, ' ') + "(N.H)^4x(specular=0.84) + (ambient=0.437)xBase");
}

TEST_F(StatusTextTest, CameraTextsEndAtColumn71) {
    DemoState state;
    const CameraType types[] = {Walk, Fly, Walk | Orbit, Walk2 | Orbit, Fly | Orbit};
    for (CameraType type : types) {
        state.cameraType = type;
        const std::vector<TextItem> items = cameraTexts(state);
        ASSERT_EQ(items.size(), 2u);
        // Column plus length minus one is the last character's column, so a four-letter text must
        // start at 68.
        EXPECT_EQ(items[1].column + items[1].text.size() - 1, 71u) << type;
    }
    // Walk2 without Orbit is the exception to the right-hand edge: its text starts at column 0, so
    // it stays out of the loop above.
    state.cameraType = Walk2;
    EXPECT_EQ(cameraTexts(state)[1].column, 0);
    EXPECT_EQ(cameraTexts(state)[1].text, "WALK");
    state.mouseModeQ3 = false;
    EXPECT_EQ(cameraTexts(state)[0].text, "3ds");
    EXPECT_EQ(cameraTexts(state)[0].column, 52);
}

TEST_F(StatusTextTest, HelpPageAndStartScreenFollowTheLanguage) {
    language = Language::English;
    std::vector<TextItem> english = helpPageLines(language);
    language = Language::Slovak;
    std::vector<TextItem> slovak = helpPageLines(language);
    ASSERT_EQ(english.size(), 33u);  // rows 1 to 34 without the empty row 14
    ASSERT_EQ(slovak.size(), english.size());
    EXPECT_EQ(rowText(english, 3), std::string(10, ' ') + "Controls:");
    EXPECT_EQ(rowText(slovak, 3), std::string(10, ' ') + "Pouzivane klavesy:");
    EXPECT_EQ(rowText(english, 14), "");
    EXPECT_EQ(rowText(slovak, 22), "  Page Up, Page Down a pohyb mysov | - rotacia okolo osi x");
    // The renderer key and the fixes' come last, so that no earlier line moves.
    EXPECT_EQ(rowText(english, 32), "  G - renderer: fixed function, shader twin, difference x 8");
    EXPECT_EQ(rowText(slovak, 32),
              "  G - vykreslovanie: pevne funkcie, shader dvojca, rozdiel x 8");
    // Then the language key, which the help page left out before.
    EXPECT_EQ(rowText(english, 33), "  Ctrl+L - switch language (English, Slovak)");
    EXPECT_EQ(rowText(slovak, 33), "  Ctrl+L - prepina jazyk (anglicky, slovensky)");
    // And the fixes' key.
    EXPECT_EQ(rowText(english, 34), "  U - fixes: none, cube map, cube map + renormalised levels");
    EXPECT_EQ(rowText(slovak, 34),
              "  U - opravy: ziadne, kockova mapa, kocka + renormalizovane urovne");
    for (const TextItem& item : english) {
        // Rows 1 to 3 and row 15 use set 0 and the other rows set 1, unlike the status lines,
        // which use set 0 throughout.
        EXPECT_EQ(item.set, item.row <= 3 || item.row == 15 ? 0 : 1) << item.text;
        // Rows 18 and 24 alone are narrowed, to 0.94 and 0.75 of the normal width.
        EXPECT_FLOAT_EQ(item.scaleX, item.row == 18 ? 0.94f : item.row == 24 ? 0.75f : 1.0f);
        EXPECT_EQ(item.colour.red == 0.9f, item.row == 2);
    }

    language = Language::English;
    // Both lists are kept in named variables because the hints found below point into them.
    const std::vector<TextItem> englishStart = startScreenLines(language);
    const TextItem* hint = find(englishStart, "Key H - help");
    ASSERT_NE(hint, nullptr);
    language = Language::Slovak;
    const std::vector<TextItem> slovakStart = startScreenLines(language);
    const TextItem* slovakHint = find(slovakStart, "Klavesa H - Help");
    ASSERT_NE(slovakHint, nullptr);
    // The Slovak hint is four characters longer, 16 against 12, and starts 40 further left.
    EXPECT_EQ(hint->column - slovakHint->column, 40);
    EXPECT_TRUE(hint->atPixel);
}

}  // namespace
