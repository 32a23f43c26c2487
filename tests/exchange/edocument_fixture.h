#pragma once

// A sales invoice with its texts and lines in a set folder of its own, and the company and settings
// the e-invoice writers read: invoice 1043 (document 57) to a public customer identified by its EAN
// number, with a discounted line, a note, a line without unit and a zero-rated line.

#include <QDir>
#include <QString>
#include <QStringList>

#include "documents/document_files.h"
#include "exchange/edocument.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/faktura_rec.h"
#include "foundation/record_lists.h"
#include "sets/set_properties.h"
#include "common/fixture.h"

namespace kvist::test {

// A goods or text line of the document, padded to 19 fields.
inline QString EBilagLinje(const QStringList& felter) {
    QStringList f = felter;
    while (f.size() < 19)
        f << QString();
    return SkrivKommatekst(f);
}

struct EBilagFixtur {
    TempEnvironment env;
    QString mappe;
    RegnskabsEgenskaber firma;
    BilagTekster tekster;
    QStringList kort;
    TEBilagKilde kilde;
    TFakturaRec bilag;
    TFakturaTekster felter{};

    EBilagFixtur() {
        mappe = env.dataFolder() + QStringLiteral("3/");
        QDir().mkpath(mappe);
        firma.SE = QStringLiteral("1234 5678");
        firma.Firmanavn = QStringLiteral("Hallund & Søn ApS");
        firma.Adresse = {QStringLiteral("Værkstedvej 7"), QStringLiteral("8000 Aarhus C"), QString()};
        firma.Tlf = QStringLiteral("86 00 00 00");
        firma.Email = QStringLiteral("post@hallund.dk");
        firma.Bank = QStringLiteral("Danske Bank 1234 0001234567");
        kilde.Firma = &firma;
        kilde.Tekster = &tekster;
        kilde.RegnskabsMappe = mappe;
        kilde.KortListe = &kort;
        kilde.Basisvaluta = QStringLiteral("DKK");
        kilde.Forsendelse.Udbyder = QStringLiteral("Anden");
        kilde.Forsendelse.SendeMaade = 1;

        bilag.Fakturanr = 1043;
        bilag.Id = 57;
        bilag.Dato = EncodeDate(2024, 3, 15);
        bilag.Forfald = EncodeDate(2024, 4, 14);
        bilag.Moms = 14500;
        bilag.Brutto = 132500;
        bilag.Kurs = 100;
        bilag.Konto = 1001;
        bilag.Type = 0;

        felter[0] = SkrivKommatekst({QStringLiteral("Kommunen & Co"), QString(), QStringLiteral("Rådhuspladsen 1"),
                                     QStringLiteral("2100 København Ø")});
        felter[5] = QStringLiteral("R-77");
        felter[9] = QStringLiteral("Jens <Hansen>");
        felter[11] = QStringLiteral("5798000000001");
        GemFakturaTekster(bilag.Id, 0, felter, mappe, tekster);
        GemLinjer({EBilagLinje({"100", "Kaffe & kage <luksus>", "", "2", "stk.", "100,00", "10%", "", "180,00", "", "25"}),
                   EBilagLinje({"", "Leveret \"fredag\""}),
                   EBilagLinje({"200", "Rådgivning", "", "1,5", "", "400,00", "", "", "600,00", "", "0"}),
                   EBilagLinje({"300", "Papir", "", "4", "pk.", "133,33", "100,00", "", "400,00", "", "25"})});
    }
    void GemLinjer(const QStringList& linjer, qint32 id = 57, int art = 0) {
        GemFakturalinjer(id, art, mappe, SkrivKommatekst(linjer));
    }
    void GemTekster() { GemFakturaTekster(bilag.Id, bilag.Type, felter, mappe, tekster); }
};

} // namespace kvist::test
