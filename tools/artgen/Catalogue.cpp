#include <nlohmann/json.hpp>

#include "tools/artgen/Pictures.h"

namespace look {

Picture& Catalogue::Add(const std::string& name, const Svg& svg, const std::string& note) {
    Picture p;
    p.name = name;
    p.svg = svg.str();
    p.width = svg.width();
    p.height = svg.height();
    p.note = note;
    pictures_.push_back(std::move(p));
    return pictures_.back();
}

std::array<Picture*, 2> Catalogue::AddPair(const std::string& name, const std::string& note,
                                           const std::function<Svg(Theme)>& draw) {
    Picture& light = Add(name, draw(Theme::Light), note);
    light.theme = "light";
    light.pair = name + "_Dark";
    Picture& dark = Add(name + "_Dark", draw(Theme::Dark), note);
    dark.theme = "dark";
    dark.pair = name;
    return {&pictures_[pictures_.size() - 2], &pictures_.back()};
}

Picture& Catalogue::AddPng(const std::string& name, std::vector<unsigned char> png, int w, int h,
                           const std::string& note) {
    Picture p;
    p.name = name;
    p.png = std::move(png);
    p.width = w;
    p.height = h;
    p.note = note;
    pictures_.push_back(std::move(p));
    return pictures_.back();
}

std::string Catalogue::ManifestJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Picture& p : pictures_) {
        nlohmann::ordered_json e;
        e["name"] = p.name;
        e["file"] = p.FileName();
        e["size"] = {p.width, p.height};
        if (p.border != std::array<int, 4>{}) e["border"] = p.border;
        if (!p.theme.empty()) e["theme"] = p.theme;
        if (!p.pair.empty()) e["pair"] = p.pair;
        if (!p.tintRole.empty()) {
            e["tintRole"] = p.tintRole;
            e["tint"] = {{"light", ToHex(look_.Role(Theme::Light, p.tintRole))},
                         {"dark", ToHex(look_.Role(Theme::Dark, p.tintRole))}};
        }
        if (p.hasPreview)
            e["preview"] = {{"light", ToHex(p.preview[0])}, {"dark", ToHex(p.preview[1])}};
        e["for"] = p.note;
        list.push_back(std::move(e));
    }
    nlohmann::ordered_json doc;
    doc["_"] =
        "Written by numgrid-artgen from Look/Look.json: every picture under sprites/, its own "
        "size, "
        "the 9-slice borders a template gives a sliced image, its theme, and the role colour a "
        "template tints a white picture with. Do not edit by hand.";
    doc["sprites"] = std::move(list);
    return doc.dump(1) + "\n";
}

bool DrawEverything(Catalogue& c, std::string& error) {
    DrawBoard(c);
    DrawButtons(c);
    DrawRewards(c);
    DrawDaily(c);
    DrawDecorations(c);
    DrawRate(c);
    return DrawLanguages(c, error);
}

}  // namespace look
