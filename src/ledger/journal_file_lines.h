#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "foundation/large_buffer.h"

namespace kvist {

class TGridCells;
class THelFilSkriver;

// The day numbers of the date texts met, kept in a small table by a cheap sum of the text: a
// journal's lines hold few dates, each on many lines. A date is "whole" when it reads as the same
// day whatever day it is read on (empty, or written out with its year as the journal shows it).
class TDagstalHuske {
public:
    const QString& dagstal(const QString& dato, bool& hel);

private:
    // Kept in the object itself: a block this size asked of the heap makes the allocator tidy up
    // first every small block freed before (after an import of many lines, a long wait).
    static constexpr quint32 AntalPladser = 1024;
    static constexpr quint32 Forsoeg = 8;
    struct Plads {
        QString dato, dagstal;
        bool brugt = false;
        bool hel = false;
    };
    std::array<Plads, AntalPladser> m_pladser;
};

// One journal row (its texts, columns as in the grid) as a line of the journal's file, as
// KladdeLinjeTilListe gives it outside a posting run (Id 0): comma text in Windows-1252 ending
// CR LF, appended to ud. Gives whether the line may be kept for the row: not when its date names
// no year and so depends on the day the line is written.
bool SkrivKladdefilLinje(const QStringList& raekke, int mode, TDagstalHuske& dage, TStorBuffer& ud);

// The journal file's lines as last written or read, for the rows that have not changed since: a
// row's mark in the cells (TGridCells::rowMark) numbers its line here, and a save writes the line
// from here instead of writing the row's texts again. Every mark set in the cells names a line
// made from the row's present texts in the journal's mode: the cells clear a row's mark when its
// texts change, and whoever drops lines here clears the marks first (Glem).
class TKladdefilLinjer {
public:
    TKladdefilLinjer();
    ~TKladdefilLinjer();
    TKladdefilLinjer(const TKladdefilLinjer&) = delete;
    TKladdefilLinjer& operator=(const TKladdefilLinjer&) = delete;

    int Mode() const { return m_mode; }
    // The bytes held, lines no row names any more included.
    size_t Bytes() const;
    // Drops every line and every mark in the cells.
    void Glem(TGridCells& celler);

    // A new part of lines for rows built in mode: each row is written to it and marked. Lines
    // of another mode are dropped first.
    class Tilfoejer {
    public:
        Tilfoejer(TKladdefilLinjer& linjer, TGridCells& celler, int mode, size_t raekker);
        Tilfoejer(const Tilfoejer&) = delete;
        Tilfoejer& operator=(const Tilfoejer&) = delete;
        // Writes the row as it stands in the cells to the part, and marks it.
        void Tilfoej(int row);

    private:
        TKladdefilLinjer& m_linjer;
        TGridCells& m_celler;
        int m_mode;
        int m_del = -1;
        TDagstalHuske m_dage;
    };

    // The whole journal (rows 1..sidste of the cells, in mode) as the bytes of its file: pieces
    // in order, each either lines held here or lines written anew from the cells.
    struct Udskrift;
    Udskrift Udskriv(const TGridCells& celler, int mode, int sidste) const;
    // Writes the pieces of an Udskrift made by this object, unchanged since, to the file.
    void Skriv(const Udskrift& u, THelFilSkriver& skriver) const;
    // After the Udskrift was written: its lines are now those of the file, and the rows are
    // marked with them.
    void Overtag(TGridCells& celler, Udskrift&& u);

private:
    friend struct Udskrift;
    static constexpr size_t kMaksDele = 256;
    static constexpr quint64 kOffsetMaske = (quint64(1) << 40) - 1;
    // Where a line of part del from offset, n bytes long, lies: part in the top byte, then the
    // offset, then the length; 0 when it cannot be noted (too long a line, too far in).
    static quint64 Sted(size_t del, size_t offset, size_t n) {
        if (n == 0 || n > 0xffff || del >= kMaksDele || offset > kOffsetMaske) return 0;
        return quint64(del) << 56 | quint64(offset) << 16 | quint64(n);
    }
    static size_t StedDel(quint64 s) { return size_t(s >> 56); }
    static size_t StedOffset(quint64 s) { return size_t((s >> 16) & kOffsetMaske); }
    static size_t StedLaengde(quint64 s) { return size_t(s & 0xffff); }
    quint64 StedFor(quint32 mark) const { return mark == 0 || mark > m_steder.size() ? 0 : m_steder[mark - 1]; }
    // A part that holds nothing, or -1 when all kMaksDele are in use.
    int FriDel() const;

    int m_mode = -1;
    bool m_samlNaeste = false;
    std::vector<TStorBuffer> m_dele;
    std::vector<quint64> m_steder;
};

struct TKladdefilLinjer::Udskrift {
    struct Stykke {
        quint64 Offset;
        size_t Laengde;
        size_t Del;
    };
    // The parts written anew and where they go among the parts (one per processor used).
    std::vector<TStorBuffer> Nye;
    std::vector<size_t> NyeDele;
    // The file's bytes in order, by part and place.
    std::vector<Stykke> Stykker;
    // Where each row's line lies afterwards (0: not kept).
    std::vector<quint64> Steder;
    // All lines copied into the new parts: the parts held so far are dropped afterwards.
    bool Samlet = false;
    int Mode = -1;
};

} // namespace kvist
