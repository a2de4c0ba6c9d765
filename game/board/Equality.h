#pragma once
// One equation of the board on screen: a op b = c or a op b op c = d, its
// cells in reading order, the equations it shares cells with and its open
// blanks. The numbers and the verdict are the play model's; this object
// shows them through its cells and answers with them.

#include <map>
#include <vector>

#include "game/board/model/Equalitys.h"
#include "game/board/model/GridPos.h"

class Diamond;
class DeskMgr;

namespace equalitys {

class Equality {
public:
    // a, b, c, d; a five-cell equation a op b = c keeps c in Last (Third stays 0).
    int First = 0;
    int Second = 0;
    int Third = 0;
    int Last = 0;
    Ope OperationFirst = Ope::add;
    Ope OperationSecond = Ope::add;
    bool isSeven = false;
    // Cells in reading order: numbers at 0, 2, 4 (and 6), operators at 1
    // (and 3), "=" at 3 (five cells) or 5 (seven cells).
    std::vector<Diamond*> diamonds;
    // Their grid positions, same order.
    std::vector<boardmodel::GridPos> Vectors;
    // For each shared cell: its index here -> the other equation through it.
    std::map<int, Equality*> Connect;
    // The open blanks of this equation -> their index in `diamonds`.
    std::map<Diamond*, int> WaitForAddDiamonds;
    // The generator's bookkeeping; a board build leaves them 0 or empty.
    int id = 0;
    int MostSmallCount = 0;
    std::vector<Diamond*> NoConnectDiamond;
    std::vector<Diamond*> ConnectDiamond;
    std::vector<Diamond*> AllDiamond;

    // Its place among the board's equations, and the board that judges it.
    int index = -1;
    const DeskMgr* desk = nullptr;

    // The verdict: None while a blank is empty or it was never judged, else Right or Wrong.
    Result result() const;

    // The numbers through the cells: a set writes the number into the cell
    // at 0, 2, 4 or the last index; a get reads that cell's text, "?" or a
    // text that is not a number (an open blank shows nothing) giving the
    // stored field.
    int first() { return Read(0, First); }
    void first(int value) { Write(0, First, value); }
    int second() { return Read(2, Second); }
    void second(int value) { Write(2, Second, value); }
    int third() { return Read(4, Third); }
    void third(int value) { Write(4, Third, value); }
    int last() { return Read(LastIndex(), Last); }
    void last(int value) { Write(LastIndex(), Last, value); }

    // The k-th number cell (k from 1; index 2k - 2); null when there is none.
    Diamond* GetDiamond(int k) const;
    // Sorts the number cells into those of this equation alone and the shared ones.
    void GeneRateDiamondList();

private:
    int LastIndex() const { return isSeven ? 6 : 4; }
    int Read(int cell, int& field);
    void Write(int cell, int& field, int value);
};

}  // namespace equalitys
