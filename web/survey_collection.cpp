#include "web/survey_collection.h"

#include "survey/unit_pc1.h"
#include "web/connection_guard.h"
#include "web/folder_files.h"
#include "web/group_names.h"
#include "web/link_file.h"
#include "web/network_addresses.h"
#include "web/qr_code.h"
#include "web/submission.h"
#include "web/survey_server.h"
#include "web/tls_check.h"

#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>

namespace web {
namespace {

// The algorithms to read a PEM key as, the one it names first: a TLS library other than
// OpenSSL (Windows' own) warns on stderr of every wrong guess.
QList<QSsl::KeyAlgorithm> keyAlgorithms(const QByteArray &pem)
{
    QList<QSsl::KeyAlgorithm> order{QSsl::Rsa, QSsl::Ec, QSsl::Dsa};
    QSsl::KeyAlgorithm named = QSsl::Opaque;
    if (pem.contains("-----BEGIN RSA PRIVATE KEY-----")) {
        named = QSsl::Rsa;
    } else if (pem.contains("-----BEGIN EC PRIVATE KEY-----")) {
        named = QSsl::Ec;
    } else if (pem.contains("-----BEGIN DSA PRIVATE KEY-----")) {
        named = QSsl::Dsa;
    } else if (const qsizetype begin = pem.indexOf("-----BEGIN PRIVATE KEY-----"); begin >= 0) {
        // PKCS#8 names the algorithm by its object identifier, near the start.
        const QByteArray head = QByteArray::fromBase64(pem.mid(begin + 27, 64).simplified());
        const std::pair<QByteArray, QSsl::KeyAlgorithm> identifiers[] = {
            {QByteArray::fromHex("2a864886f70d010101"), QSsl::Rsa},
            {QByteArray::fromHex("2a8648ce3d0201"), QSsl::Ec},
            {QByteArray::fromHex("2a8648ce380401"), QSsl::Dsa}};
        for (const auto &[identifier, algorithm] : identifiers)
            if (head.contains(identifier))
                named = algorithm;
    }
    if (order.removeOne(named))
        order.prepend(named);
    return order;
}

std::optional<QString> readTls(const ServeSettings &settings, QSslConfiguration *configuration)
{
    if (!QSslSocket::supportsSsl())
        return QStringLiteral("На этом компьютере нет библиотеки TLS (OpenSSL).");
    QFile certificateFile(settings.tlsCertificate), keyFile(settings.tlsKey);
    if (!certificateFile.open(QIODevice::ReadOnly))
        return QStringLiteral("Не удалось прочитать сертификат «%1».")
            .arg(QDir::toNativeSeparators(settings.tlsCertificate));
    if (!keyFile.open(QIODevice::ReadOnly))
        return QStringLiteral("Не удалось прочитать ключ «%1».")
            .arg(QDir::toNativeSeparators(settings.tlsKey));
    const auto chain = QSslCertificate::fromData(certificateFile.read(1 << 20), QSsl::Pem);
    if (chain.isEmpty() || chain.first().isNull())
        return QStringLiteral("В файле «%1» нет сертификата PEM.")
            .arg(QDir::toNativeSeparators(settings.tlsCertificate));
    const QByteArray keyBytes = keyFile.read(1 << 20);
    QSslKey key;
    for (const QSsl::KeyAlgorithm algorithm : keyAlgorithms(keyBytes))
        if (key = QSslKey(keyBytes, algorithm); !key.isNull())
            break;
    if (key.isNull())
        return QStringLiteral("В файле «%1» нет закрытого ключа PEM без пароля.")
            .arg(QDir::toNativeSeparators(settings.tlsKey));
    *configuration = QSslConfiguration::defaultConfiguration();
    configuration->setLocalCertificateChain(chain);
    configuration->setPrivateKey(key);
    return certificateProblem(*configuration, settings.tlsCertificate, settings.tlsKey);
}

const char *const kQrExtensions[] = {".png", ".svg"};

std::optional<QString> writeQrFiles(const SurveyLink &link)
{
    const QrCode code(link.url.toEncoded());
    for (const char *extension : kQrExtensions) {
        const QString path = link.qrStem + QLatin1String(extension);
        if (const auto failure =
                writeFolderFile(path, qstrcmp(extension, ".png") == 0 ? code.png() : code.svg()))
            return failure;
    }
    return std::nullopt;
}

// Why one of the files the collection keeps in its folders cannot be written: a link, a pipe
// or a device planted under its name is refused before anything starts.
std::optional<QString> keptFileProblem(const QString &dir, const QList<SurveyLink> &links)
{
    QStringList paths{QDir(dir).filePath(kLinkFileName)};
    for (const SurveyLink &link : links) {
        paths << QDir(link.folder).filePath(kReceivedNoteName);
        for (const char *extension : kQrExtensions)
            paths << link.qrStem + QLatin1String(extension);
    }
    for (const QString &path : paths)
        if (auto problem = folderFileProblem(path))
            return problem;
    return std::nullopt;
}

// The folder's link as this start uses it: the one it keeps unless a new one is asked for, the
// port given overriding it, and a link for each group served; the port is 0 when any free one
// will do. `keptPort` says whether the port is the kept one; `numbered`, whether the file an
// earlier version wrote was read, whose links are not kept.
std::variant<FolderLink, QString> linkToUse(const QString &dir, const QStringList &groups,
                                            const ServeSettings &settings, bool *keptPort,
                                            bool *numbered)
{
    const auto saved = readFolderLink(dir);
    if (const auto *problem = std::get_if<QString>(&saved); problem && !settings.newLink)
        return *problem;
    const auto *found = std::get_if<std::optional<FolderLink>>(&saved);
    FolderLink link = found && *found ? **found : FolderLink{};
    const bool reuse = found && *found && !settings.newLink;
    *numbered = reuse && link.numberedLinks;
    if (!reuse)
        link.links.clear();
    if (link.survey.isEmpty())
        link.survey = SurveyCollection::newToken();
    link.port = settings.port != 0 ? settings.port : reuse ? link.port : 0;
    *keptPort = reuse && settings.port == 0;
    for (const QString &group : groups) {
        const QByteArray secret = !settings.token.isEmpty()
                                      ? SurveyCollection::derivedSecret(settings.token, group)
                                      : SurveyCollection::newToken();
        const auto kept =
            std::find_if(link.links.begin(), link.links.end(),
                         [&group](const GroupLink &each) { return each.group == group; });
        if (kept == link.links.end())
            link.links.push_back({group, secret}); // a new group: last in the order first served
        else if (!settings.token.isEmpty())
            kept->secret = secret;
    }
    return link;
}

std::optional<QString> advertisedProblem(const QHostAddress &advertised)
{
    if (advertised.isNull() || advertised.isLoopback())
        return std::nullopt;
    for (const NetworkChoice &choice : networkChoices())
        if (choice.address.isEqual(advertised))
            return std::nullopt;
    return QStringLiteral("Адрес %1 не принадлежит ни одной работающей сети этого компьютера.")
        .arg(advertised.toString());
}

} // namespace

SurveyCollection::SurveyCollection(QObject *parent) : QObject(parent) {}

SurveyCollection::~SurveyCollection()
{
    stop();
}

QByteArray SurveyCollection::derivedSecret(const QByteArray &token, const QString &group)
{
    return QMessageAuthenticationCode::hash(group.toUtf8(), token, QCryptographicHash::Sha256)
        .left(16)
        .toHex();
}

QByteArray SurveyCollection::newToken()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
}

bool SurveyCollection::isToken(const QByteArray &token)
{
    return token.size() >= 16 && token.size() <= 64 &&
           std::all_of(token.begin(), token.end(), [](char ch) {
               return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                      (ch >= '0' && ch <= '9') || ch == '-' || ch == '_';
           });
}

std::variant<QList<SurveyLink>, StartError> SurveyCollection::start(const QStringList &groups,
                                                                    const QString &dir,
                                                                    const ServeSettings &settings)
{
    stop();
    m_notice.clear();
    const QStringList named = groups.isEmpty() ? QStringList{QString()} : groups;
    // An empty name is `dir` itself, once: a window serves a survey's own files beside its groups.
    if (named.count(QString()) > 1)
        return StartError{StartError::Kind::Folder,
                          QStringLiteral("Папка опроса названа дважды среди групп.")};
    for (const QString &group : named)
        if (const QString problem = groupNameProblem(group); !group.isEmpty() && !problem.isEmpty())
            return StartError{StartError::Kind::Folder, problem};
    QSslConfiguration tls;
    const bool secure = !settings.tlsCertificate.isEmpty();
    if (secure)
        if (const auto problem = readTls(settings, &tls))
            return StartError{StartError::Kind::Tls, *problem};

    QList<SurveyLink> links;
    for (const QString &group : named)
        links.append(
            {group, group.isEmpty() ? dir : QDir(dir).filePath(group), {}, qrFileStem(dir, group)});
    if (const auto problem = keptFileProblem(dir, links))
        return StartError{StartError::Kind::Folder, *problem};
    bool keptPort = false, numbered = false;
    const auto chosen = linkToUse(dir, named, settings, &keptPort, &numbered);
    if (const auto *problem = std::get_if<QString>(&chosen))
        return StartError{StartError::Kind::Folder, *problem};
    FolderLink link = std::get<FolderLink>(chosen);
    if (const auto problem = advertisedProblem(settings.advertised))
        return StartError{StartError::Kind::Network, *problem};

    GuardLimits limits;
    limits.maxBodyBytes = kMaxBodyBytes;
    limits.headMs = settings.headMs;
    limits.bodyMs = settings.bodyMs;
    auto *guard = new ConnectionGuard(limits);
    if (secure)
        guard->setTls(tls);
    if (!guard->listen(settings.address, link.port)) {
        // Another port would silently break every link and QR code handed out: the consultant
        // decides.
        const QString message =
            keptPort ? QStringLiteral("Порт %1, на котором работают ссылки и QR-коды этого опроса, "
                                      "уже занят (%2): возможно, сбор ответов в эту папку уже "
                                      "запущен. Остановите его, чтобы прежние ссылки и QR-коды "
                                      "работали дальше, или начните сбор с новой ссылкой "
                                      "(ocai-cli serve --new-link): тогда прежние перестанут "
                                      "работать.")
                           .arg(link.port)
                           .arg(guard->errorString())
                     : QStringLiteral("Не удалось открыть порт %1 на адресе %2: %3.")
                           .arg(link.port)
                           .arg(settings.address.toString(), guard->errorString());
        delete guard;
        return StartError{StartError::Kind::Network, message};
    }
    link.port = guard->serverPort();
    // Folders only once the port is ours: a refused start leaves nothing behind.
    for (const SurveyLink &each : links) {
        if (!QDir().mkpath(each.folder) || !QFileInfo(each.folder).isDir()) {
            delete guard;
            return StartError{StartError::Kind::Folder,
                              QStringLiteral("Не удалось создать папку «%1».")
                                  .arg(QDir::toNativeSeparators(each.folder))};
        }
    }
    if (const auto failure = writeFolderLink(dir, link)) {
        delete guard;
        return StartError{StartError::Kind::Folder, *failure};
    }

    m_server = new SurveyServer(this);
    m_server->bind(guard);
    const QByteArray key = survey::programKey();
    const QString surveyId = QString::fromLatin1(link.survey);
    for (const GroupLink &each : link.links) {
        const auto served =
            std::find_if(links.cbegin(), links.cend(),
                         [&each](const SurveyLink &l) { return l.group == each.group; });
        if (served != links.cend())
            m_server->addLink(each.group, each.secret, served->folder, key, surveyId);
        else
            m_server->addStoppedLink(each.group, each.secret);
    }
    const QHostAddress host = reachableAddress(settings.address, settings.advertised);
    for (SurveyLink &each : links) {
        QUrl &url = each.url;
        url.setScheme(secure ? QStringLiteral("https") : QStringLiteral("http"));
        url.setHost(host.toString());
        url.setPort(guard->serverPort());
        url.setPath(QString::fromLatin1(SurveyServer::linkPath(link.find(each.group)->secret)));
        if (const auto failure = writeQrFiles(each)) {
            stop();
            return StartError{StartError::Kind::Folder, *failure};
        }
    }
    if (numbered)
        m_notice = numberedLinksNotice(dir);
    connect(m_server, &SurveyServer::written, this, &SurveyCollection::questionnaireWritten);
    connect(m_server, &SurveyServer::writeFailed, this, &SurveyCollection::writeFailed);
    return links;
}

void SurveyCollection::stop()
{
    if (!m_server)
        return;
    for (QTcpServer *listener : m_server->servers()) {
        listener->close();
        for (QTcpSocket *socket : listener->findChildren<QTcpSocket *>())
            socket->abort();
    }
    delete m_server;
    m_server = nullptr;
}

} // namespace web
