/*
 * Reads the materials file into a palette, which ApplyTo later hands to the colour manager.
 * LoadColorPalette takes the flash material, the danger colour and the ball list in turn, using
 * ReadMaterial for each material object. A material with an error comes back as null and its list
 * entry is dropped, while the remaining entries are still read. The list is then checked for ball
 * colours left without a material.
 */
#include "game/levels/ColorPalette.h"

#include "game/levels/JsonFields.h"

namespace game {

namespace {

MaterialHandle ReadMaterial(const nlohmann::json& json, const std::string& file,
                            const std::string& path, ContentReport& report) {
    // The error count on entry is compared with the count at the end, so an error reported for any
    // field in between rejects the whole material. Warnings, such as those for unknown fields,
    // don't.
    size_t errorsBefore = report.errors.size();
    JsonFields fields(json, file, path, report);
    auto material = std::make_shared<MaterialDescription>();
    if (auto name = fields.String("name")) {
        if (name->empty()) fields.Error("name", "names no material");
        material->name = *name;
    }
    if (auto shader = fields.String("shader", material->shader)) material->shader = *shader;
    if (auto color = fields.Colour("color")) material->color = *color;
    if (auto emission = fields.Colour("emission", material->emission)) {
        material->emission = *emission;
    }
    if (auto smoothness = fields.Float("smoothness", material->smoothness)) {
        // Both ends are allowed. A smoothness of 1.2 adds an error, and that makes the function
        // return null further down.
        if (*smoothness < 0 || *smoothness > 1) {
            fields.Error("smoothness", "must be 0 to 1, found " + FormatNumber(*smoothness));
        } else {
            material->smoothness = *smoothness;
        }
    }
    fields.WarnUnknown({"name", "shader", "color", "emission", "smoothness"});
    if (report.errors.size() != errorsBefore) return nullptr;
    return material;
}

}  // namespace

// Overwrites all three fields: the manager's earlier material list is replaced, not extended.
void ColorPalette::ApplyTo(ColorManager& manager) const {
    manager.flashMaterial = flashMaterial;
    manager.dangerColor = dangerColor;
    manager.ballMaterials = ballMaterials;
}

ColorPalette LoadColorPalette(const std::string& path, ContentReport& report) {
    ColorPalette palette;
    std::optional<nlohmann::json> json = ReadJsonFile(path, report);
    if (!json) return palette;
    if (!json->is_object()) {
        report.Error(path, "", "must hold one JSON object");
        return palette;
    }
    JsonFields top(*json, path, "", report);
    if (const nlohmann::json* flash = top.Object("flashMaterial")) {
        palette.flashMaterial = ReadMaterial(*flash, path, "flashMaterial", report);
    }
    if (auto danger = top.Colour("dangerColor")) palette.dangerColor = *danger;

    if (const nlohmann::json* list = top.Array("ballMaterials")) {
        for (size_t i = 0; i < list->size(); ++i) {
            std::string entryPath = "ballMaterials[" + std::to_string(i) + "]";
            JsonFields entry((*list)[i], path, entryPath, report);
            if (!(*list)[i].is_object()) {
                report.Error(path, entryPath, "must be an object");
                // Moves on to the next entry, so one malformed item doesn't hide errors in the
                // rest of the list.
                continue;
            }
            std::optional<std::string> typeName = entry.String("type");
            std::optional<BallType> type = typeName ? ParseBallType(*typeName) : std::nullopt;
            if (typeName && !type) entry.Error("type", "unknown colour \"" + *typeName + "\"");
            const nlohmann::json* material = entry.Object("material");
            entry.WarnUnknown({"type", "material"});
            // The material is read even when the type was bad, so one run reports the errors of
            // both.
            MaterialHandle handle =
                material ? ReadMaterial(*material, path, entryPath + ".material", report) : nullptr;
            if (!type || !handle) continue;
            // The check above guarantees a type, so the Yellow fallback is not reached.
            ColorManager::BallMaterial added{type.value_or(BallType::Yellow), handle};
            for (const ColorManager::BallMaterial& earlier : palette.ballMaterials) {
                if (earlier.Contains(added.Type)) {
                    report.Warning(path, entryPath,
                                   "a second material for " +
                                       std::string(BallTypeName(added.Type)) +
                                       ": the first one is used");
                }
            }
            // A duplicate is added in spite of its warning; GetMaterialForType stops at the first
            // match, so the later one has no effect on that lookup.
            palette.ballMaterials.push_back(added);
        }
        // Runs over the colours a ball can have, so Multicolor may go without a material. Entries
        // dropped above count as absent: a Yellow entry with a bad smoothness yields its own error
        // and, if no other Yellow entry was accepted, "no material for Yellow" too.
        for (BallType colour : kBallColours) {
            bool found = false;
            for (const ColorManager::BallMaterial& entry : palette.ballMaterials) {
                found = found || entry.Contains(colour);
            }
            if (!found) {
                report.Error(path, "ballMaterials",
                             "no material for " + std::string(BallTypeName(colour)));
            }
        }
    }
    top.WarnUnknown({"flashMaterial", "dangerColor", "ballMaterials"});
    return palette;
}

}  // namespace game
