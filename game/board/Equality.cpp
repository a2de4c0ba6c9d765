/*
 * Answers for one equation by going between the model's verdict and the texts of its cells; with
 * no board it gives None, and a cell index out of range gives the stored number or null.
 */
#include "game/board/Equality.h"

#include <string>

#include "game/board/DeskMgr.h"
#include "game/board/Diamond.h"

namespace equalitys {

Result Equality::result() const {
    const boardmodel::PlayState* play = desk ? desk->Play() : nullptr;
    if (!play || index < 0 || index >= static_cast<int>(play->Board().Equations().size()))
        return Result::None;
    return play->EquationResult(index);
}

int Equality::Read(int cell, int& field) {
    if (cell < 0 || cell >= static_cast<int>(diamonds.size()) || !diamonds[cell]) return field;
    // An open blank shows no text once its tile is taken; it keeps its field.
    if (auto n = diamonds[cell]->Number()) field = *n;
    return field;
}

void Equality::Write(int cell, int& field, int value) {
    field = value;
    if (cell >= 0 && cell < static_cast<int>(diamonds.size()) && diamonds[cell])
        diamonds[cell]->Init(std::to_string(value));
}

Diamond* Equality::GetDiamond(int k) const {
    // k = 3 gives index 4; k = 0 gives -2 and so null.
    const int cell = 2 * k - 2;
    return cell >= 0 && cell < static_cast<int>(diamonds.size()) ? diamonds[cell] : nullptr;
}

void Equality::GeneRateDiamondList() {
    NoConnectDiamond.clear();
    ConnectDiamond.clear();
    AllDiamond.clear();
    // Steps of 2 visit the number cells alone: 0, 2, 4 for five cells, with 6 added for seven.
    for (size_t i = 0; i < diamonds.size(); i += 2) {
        Diamond* d = diamonds[i];
        (Connect.contains(static_cast<int>(i)) ? ConnectDiamond : NoConnectDiamond).push_back(d);
        AllDiamond.push_back(d);
    }
}

}  // namespace equalitys
