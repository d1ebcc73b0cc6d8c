#pragma once
// The shapes of the JSON documents the tools write (see json_shape.h): every member the bench's
// sections and the inspector's kinds of file have promised, with its nesting and type.

#include <nlohmann/json.hpp>

nlohmann::json benchFramesShape();
nlohmann::json benchImagesShape();
nlohmann::json benchModelShape();
nlohmann::json benchFidelityShape();
nlohmann::json benchOwnShape();
nlohmann::json benchMemoryShape();
nlohmann::json benchStartupShape();
nlohmann::json inspectedImageShape();
nlohmann::json inspectedSettingsShape();
nlohmann::json inspectedModelShape();
