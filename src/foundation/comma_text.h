#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>
#include <functional>
#include <span>
#include <vector>

// Comma text: most data files hold one record per line, the fields joined by commas and quoted
// where needed. These are the reading and writing rules every file of a set relies on.
//
// Writing: fields joined by ","; a field holding a blank, a control character (codes 1 to 32), a
// comma or a double quote is put in double quotes with inner quotes doubled; a record of exactly
// one empty field is written as "".
// Reading: blanks and control characters before a field are skipped; a quoted field runs to its
// closing quote (to the end of the line when there is none); any other field ends at a blank, a
// control character or a comma; a comma as the very last character adds one empty field.

namespace kvist {

// All fields of a record, and the record of a list of fields.
QStringList LeesKommatekst(const QString& line);
QString SkrivKommatekst(const QStringList& fields);
// One field as SkrivKommatekst writes it (quoted where needed), in Windows-1252 bytes from p on,
// with a minus sign put before it when minus is set; gives the end of what was written. p must
// have room for KommafeltPlads(field) bytes.
char* SkrivKommafeltAnsi(char* p, QStringView field, bool minus = false);
inline qsizetype KommafeltPlads(QStringView field) {
    return 2 * field.size() + 3;
}

// Field access (fields numbered from 0).
QString HentFelt(const QString& line, int nr);
QString SaetFelt(const QString& line, int nr, const QString& value);
bool FeltErLig(const QString& value, const QString& line, int nr);
QString KommatekstTilTekst(const QString& line);
int ErstatFeltVaerdi(const QString& oldValue, const QString& newValue, int nr, QStringList& lines);
int FindLinjeMedNr(quint32 nr, const QStringList& lines);
void FiltrerLinjer(const QString& text, const QStringList& source, QStringList& target);
void SoegILinjer(const QString& text, bool part, const QStringList& source, qint64 fieldMask,
                 QStringList& target);
int FindLinjeMedStart(const QString& text, const QStringList& lines);

// Fast readers of the first fields; they do not parse the whole line.
QString HentFoersteFelt(const QString& line);
QString HentFoersteFeltCiteret(const QString& line);
QString HentAndetFelt(const QString& line);
QString BeskytCitattegn(const QString& value);
QString FjernIndreCitattegn(const QString& text);

// The fields of a line of comma text as Windows-1252 bytes, one at a time, by the reading rules
// above (a byte is one character of the text, and no byte above 127 is a blank, a quote or a
// comma), for files read in blocks where a field or two of each line is wanted: nothing is decoded
// and a field passed over is not copied.
class TKommafelterAnsi {
public:
    explicit TKommafelterAnsi(QByteArrayView linje);
    // The next field into felt (a quoted field without its quotes, its doubled quotes made single);
    // false when none is left.
    bool naeste(QByteArray& felt) { return laes(&felt); }
    // Passes the next field over; false when none is left.
    bool spring() { return laes(nullptr); }

private:
    bool laes(QByteArray* felt);
    const char* m_p;
    const char* m_slut;
    bool m_tomtFelt = false; // a comma ended the text: one empty field is left
};
// Field nr of such a line into felt (its room kept for the next line); empty past the last.
void HentFeltAnsi(QByteArrayView linje, int nr, QByteArray& felt);
// The number of fields of such a line, as many as LeesKommatekst reads in it.
int AntalKommafelterAnsi(QByteArrayView linje);

// Lists of lines, each kept as one line of comma text whose fields are its lines (as a document's
// lines are kept in its lines file), and fields of each line, as bytes: the list's fields as
// TKommafelterAnsi reads them, and of each the fields as HentFeltAnsi reads them. Keeps its room
// from one list to the next.
class TListensFelterAnsi {
public:
    // The fields to take of each line (numbered from 0), in this order.
    explicit TListensFelterAnsi(std::span<const int> nr);
    // hverLinje for each line of the list in turn, felter[i] being field nr[i] of the line.
    void gennemloeb(QByteArrayView liste, const std::function<void(std::span<const QByteArray> felter)>& hverLinje);

private:
    std::vector<int> m_nr;
    int m_hoejeste = -1;
    std::vector<int> m_foerste; // of each field up to m_hoejeste, its first place in m_nr (-1: none)
    std::vector<QByteArray> m_felter;
    QByteArray m_linje;
};

// Splits a line at a separator by the reading rules above, except that a separator at the very
// end adds no empty field. The list is cleared first.
void DelTekst(const QString& text, QChar separator, QStringList& list);

// Incremental find of a virtual list view.
enum class ListFindKind { Data, PartialString, ExactString, Nearest };
int FindStartIListe(int current, int start, ListFindKind kind, const QStringList& lines, bool wrap,
                    const QString& text);
int FindStartIAndetFelt(int current, int start, ListFindKind kind, const QString& text, bool wrap,
                        const QStringList& lines);

} // namespace kvist
