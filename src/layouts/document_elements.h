#pragma once

// Building the element list of one output: one document, one card (envelope, payment slip,
// label) or the accounts cover page. The layout file gives the fields and where they go; the set
// gives the values. Drawing the list is the renderer's (layouts/render.h) and the plain-text
// e-mail's (layouts/email_text.h).

#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/design_element.h"
#include "foundation/document_lists.h"
#include "foundation/faktura_rec.h"
#include "foundation/record_lists.h"
#include "layouts/print_job.h"

namespace kvist {

class BeskedSvarer;
class RegnskabsEgenskaber;
class TUdskriftLager;

// Everything a build reads of the set: filled from the open set by UdskriftKilde
// (lifecycle/print_source.h); tests fill it by hand. The pointers are the set's own lists and must
// outlive the build; a null list reads as empty.
struct TUdskriftKilde {
    explicit TUdskriftKilde(BeskedSvarer& s) : svarer(s) {}

    QString mappe;                                   // the open set's folder, ending in the separator
    QString formularMappe; // the layout folder, ending in the separator: layouts and pictures named bare
    const RegnskabsEgenskaber* egenskaber = nullptr; // company data, payment-slip choices, VAT period
    const TFakturaListe* salgsbilag = nullptr;       // the document headers of the two sides
    const TFakturaListe* koebsbilag = nullptr;
    const BilagTekster* bilagstekster = nullptr; // the documents' texts of the open set
    const QStringList* kortListe = nullptr;      // all card lines
    TTitelKontekst titel;                        // set name and the label-update hook of the titles
    // The captions of the six document user fields (the set's own when it overrides the program's).
    std::array<QString, 6> brugerfeltTitler;
    int ppi = 96; // the main window's pixels per inch: millimetres to screen pixels, text measures
    // The printer's line height for a font, converted to screen pixels; unset: 1.1 × the screen's
    // text height.
    std::function<double(const QFont&)> printerLinjehoejde;
    // The rows of the account window's postings list for a statement (date, voucher, text, debit,
    // credit, balance as comma texts), converted into job.Valuta when job.FremmedValuta is on and
    // translated into the language. nullopt: no account window is open, or the conversion failed
    // (and the user has been told); the statement table is then left out.
    std::function<std::optional<QStringList>(const TUdData& job, int sprog)> kontoudtogLinjer;
    BeskedSvarer& svarer; // every message of a build
    // What a run of outputs reads once (layouts/output_store.h); none: each build reads its own.
    std::shared_ptr<TUdskriftLager> lager;
};

// Fills liste for one output and gives its title (the type name in upper case; for print kinds
// 0-3 followed by the invoice number). kortnr is the card of the output (0: none), bilag the
// document (all zero for card outputs and cover pages), mappe the folder of the set that holds the
// document (empty: the open set), udskrivning the output kind (TUdData::Udskrivning), art the print
// kind 0-17. nullopt: the build failed (a missing or unreadable layout or label file, a position or
// font size that is no integer) and the user has been told through kilde.svarer; the elements
// appended so far stay in liste for the caller to discard.
std::optional<QString> OpbygDesignelementer(QList<TDesignElement>& liste, const TUdskriftKilde& kilde, quint32 kortnr,
                                            const TFakturaRec& bilag, const QString& mappe, quint8 udskrivning,
                                            int art, const TUdData& job);

// A fixed text's lines wrapped to the room (pixels): words from the end of a line move to the next
// line until the line fits; a word wider than the room on its own is cut at the room, so no text is
// lost and the wrap always ends. The designer wraps its sample the same way.
QStringList OmbrydFastTekst(const QStringList& linjer, int plads, const QFontMetrics& fm);

// The company-data lines of the set: for each of telephone, mobile, fax, bank, giro, creditor
// number, EAN, e-mail and web site that is not empty, its label (27, 28, 29, 30, 31, 17, 49, 32,
// 33 of etiketter, padded to 54; all empty when etiketterTil is off) followed by the value.
QStringList HentFirmaoplysninger(const QStringList& etiketter, bool etiketterTil, const RegnskabsEgenskaber& e);
// The same lines as one text with CR LF between them (the designer's sample).
QString HentFirmaoplysningerTekst(const QStringList& etiketter, bool etiketterTil, const RegnskabsEgenskaber& e);

// The value of one field of a build, its tag replacement and the stand-alone invoice amounts. A
// TDesignBygning is the state of one build: OpbygDesignelementer makes one per call; tests make
// their own to look at single fields.
class TDesignBygning {
public:
    // Reads the layout of job.Design (".etk" for print kind 17, else ".fds", upgraded first), the
    // labels of bilag.Sprog and the document's lines and texts. Throws KvistError (FileError,
    // ConversionError) with the Danish message naming the file when anything of that cannot be read.
    TDesignBygning(const TUdskriftKilde& kilde, quint32 kortnr, const TFakturaRec& bilag, const QString& mappe,
                   quint8 udskrivning, int art, const TUdData& job);
    ~TDesignBygning();
    TDesignBygning(const TDesignBygning&) = delete;
    TDesignBygning& operator=(const TDesignBygning&) = delete;

    // Appends the elements to liste and gives the title. Throws KvistError as the constructor does.
    QString Opbyg(QList<TDesignElement>& liste);

    // The lines of field key noegle (DesignfeltVaerdi): appended to ud; also given back joined by
    // ", ". etiketter are the 54 labels to use (all empty when udenEtiket is on).
    QString DesignfeltVaerdi(QStringList& ud, const QString& noegle, const QStringList& etiketter,
                             bool udenEtiket) const;
    // Replaces the field tags "[#<display name>]" and the special tags in each line; a value stays
    // inside the line its tag was in (a comma in a value never splits a line).
    void ErstatTekstfelter(QStringList& linjer) const;
    // Appends the label and the right-aligned amount of a stand-alone invoice amount on the working
    // element (styled by the caller), bredde wide; "FixRightEdge" aligns the amounts whose X lie
    // within 10 pixels of the first.
    void TilfoejBeloebspar(QList<TDesignElement>& liste, const QString& etiket, const QString& beloeb, int bredde,
                           const QString& proeve);

    // The build's state the tests look at.
    const QStringList& Etiketter() const;
    const QStringList& Fakturalinjer() const;

private:
    struct Data;
    Data* d;
};

} // namespace kvist
