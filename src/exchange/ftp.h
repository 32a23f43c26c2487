#pragma once

#include <QString>
#include <functional>

// Uploading a file to an FTP server (the e-invoice providers' servers): a fresh connection per
// upload, active mode, binary transfer, and the file counted as sent only when the whole file went
// up and the server lists it afterwards.

namespace kvist {

struct TFtpOpgave {
    // The server's host name. "ftps://" in front asks for FTP over TLS (the server's certificate
    // must verify); "ftp://" in front is the same as none.
    QString Server;
    QString Mappe; // the remote folder; empty or refused by the server: the folder of the login
    QString Bruger;
    QString Adgangskode; // handed to the connection only; never logged or shown
    QString LokalFil;    // full path
    QString Port;        // as typed: only digits give a port, anything else 21
    int TimeoutSek = 3;  // for the connection and for a transfer that stands still
};

enum class TFtpTilstand { Forbinder, Forbundet };

enum class TFtpUdfald { Sendt, Mislykket, Afbrudt };

struct TFtpResultat {
    TFtpUdfald Udfald = TFtpUdfald::Mislykket;
    bool Overfoert = false; // every byte of the file went up
    bool Fundet = false;    // the server listed the file afterwards
    QString Fejl;           // the connection's own account of what failed, for the log; never a password
};

// Told of the connection's state and the bytes sent so far; false stops the upload. Called from the
// thread the upload runs in.
struct TFtpFremdrift {
    std::function<void(TFtpTilstand)> Tilstand;
    std::function<bool(qint64 sendt, qint64 stoerrelse)> Sendt;
};

// The port of a port text: the number when the text is only digits (and a port), else 21.
int FtpPort(const QString& tekst);

// The server's host without the scheme, and whether FTP over TLS was asked for.
QString FtpVaert(const QString& server, bool* tls = nullptr);

// Uploads the file (blocking; any thread). A missing or unreadable local file throws FileError
// naming it before anything is connected.
TFtpResultat UploadFtp(const TFtpOpgave& opgave, const TFtpFremdrift& fremdrift = {});

} // namespace kvist
