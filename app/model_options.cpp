/*
 * Turns the words of the model options into fields of the asset overrides. A refused word returns
 * false before the target is written, so the earlier value stays.
 */
#include "app/model_options.h"

#include "app/cli/text_values.h"

bool parseFitOption(const std::string& value, ModelFit& fit, std::string& error) {
    bool on = true;
    if (!takeOneOfTwo("--fit", value, "on", "off", on, error)) {
        return false;
    }
    fit = on ? ModelFit::BuiltInBox : ModelFit::OwnUnits;
    return true;
}

bool parseUpOption(const std::string& value, std::optional<UpAxis>& up, std::string& error) {
    bool zUp = true;
    if (!takeOneOfTwo("--up", value, "z", "y", zUp, error)) {
        return false;
    }
    up = zUp ? UpAxis::Z : UpAxis::Y;
    return true;
}

void declareModelOptions(CommandLineReader& line, AssetOverrides& assets) {
    line.option("--model", storeIn(assets.model));
    // The handlers hold assets by reference and write to it when an option is read, so it must
    // outlive the reader's use of them.
    line.option("--fit", [&assets](const std::string& value, std::string& error) {
        return parseFitOption(value, assets.modelPlacement.fit, error);
    });
    line.option("--up", [&assets](const std::string& value, std::string& error) {
        return parseUpOption(value, assets.modelPlacement.up, error);
    });
}
