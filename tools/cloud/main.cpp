// lanternfall-cloud: the reference cloud-save service (see --help and the README).
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CloudServer.h"
#include "CloudService.h"
#include "CloudServiceOptions.h"
#include "PostgresGameDataStore.h"
#include "SqliteGameDataStore.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/crypto/Sha256.h"
#include "services/Encryption.h"

namespace {

using LanternfallCloud::CloudServiceOptions;

// Letters and digits only, so the value needs no quoting in a settings file.
std::string RandomText(std::size_t length) {
    static constexpr char Alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string text;
    while (text.size() < length) {
        for (std::uint8_t b : Platform::SecureRandom::Generate(length)) {
            // The 62 characters divide 248 evenly, so each is chosen by exactly four byte values.
            // Bytes 248 to 255 are dropped: kept, they would give A to H a fifth chance. Byte 70,
            // for example, gives 70 % 62 = 8, the letter I. Dropped bytes leave the text short,
            // and the outer loop then draws another batch.
            if (b < 248 && text.size() < length) text += Alphabet[b % 62];  // 248 = 4 * 62
        }
    }
    return text;
}

std::string RandomGuid() {
    Platform::Bytes b = Platform::SecureRandom::Generate(16);
    // These two lines set the marks of a random (version 4) UUID: the high half of byte 6 becomes
    // 4, so 0xab turns into 0x4b, and the top two bits of byte 8 become 10, so 0xff turns into
    // 0xbf. The other 122 bits stay random.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3f) | 0x80);
    const std::string hex = Platform::ToHex(b);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
           hex.substr(16, 4) + "-" + hex.substr(20);
}

int WriteNewConfig(const std::string& file) {
    // Only the owner may read it, and an existing file is never replaced.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        std::cerr << "lanternfall-cloud: cannot create " << file << " (does it exist already?)\n";
        return 1;
    }
    const std::string text =
        "# lanternfall-cloud settings. Keep this file private: the service password proves\n"
        "# the game to the service.\n"
        "game_service_id = " +
        RandomGuid() + "\n" + "service_password = " + RandomText(32) + "\n" +
        "key_id = 9\n"
        "# postgres = host=/run/postgresql dbname=lanternfall   (else SQLite, --sqlite FILE)\n";
    // A short write counts as a failure too, since the file would then lack some of its settings.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!written) return 1;
    std::cout << "lanternfall-cloud: wrote " << file << "\n";
    return 0;
}

int PrintClientSettings(const CloudServiceOptions& options) {
    // The passphrase is drawn anew on each call and the service password is encrypted under it.
    // The cloud_encryption_key and cloud_password lines printed below therefore belong together;
    // lines from two runs do not mix.
    const std::string passPhrase = RandomText(10);
    const std::string encryptedPassword =
        Tessaly::Library::Encryption().Encrypt(options.credentials.servicePassword, passPhrase);
    const std::string host = options.listen == "0.0.0.0" ? "127.0.0.1" : options.listen;
    std::cout << "cloud_url = " << (options.Https() ? "https" : "http") << "://" << host << ":"
              << options.port << "\n"
              << "cloud_game_service_id = " << options.credentials.gameServiceId << "\n"
              << "cloud_encryption_key = " << encryptedPassword << "\n"
              << "cloud_password = " << passPhrase << "\n";
    if (options.Https()) {
        // Resolved against the current directory now, so that the setting holds for a client
        // started in another one.
        std::cout << "cloud_ca_file = " << std::filesystem::absolute(options.certificate).string()
                  << "\n";
    }
    return 0;
}

std::unique_ptr<LanternfallCloud::GameDataStore> OpenStore(const CloudServiceOptions& options) {
    // A PostgreSQL setting wins over the SQLite path when both are filled.
    if (!options.postgres.empty()) {
        return std::make_unique<LanternfallCloud::PostgresGameDataStore>(options.postgres);
    }
    return std::make_unique<LanternfallCloud::SqliteGameDataStore>(options.sqlitePath);
}

int Serve(const CloudServiceOptions& options) {
    // SIGTERM and SIGINT are taken by this thread alone, with sigwait, so that the request
    // threads started below never see them and the stop is an ordinary function call.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Threads inherit the mask of the thread that starts them, so this must come before the store
    // and the server are set up. A stop signal that arrives during start-up stays pending until
    // sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    // Built from the store upwards and destroyed in reverse, so the store outlives the service
    // that refers to it.
    const auto store = OpenStore(options);
    LanternfallCloud::CloudService service(*store, options.credentials);
    LanternfallCloud::CloudServer server(service, options);
    server.Start();
    std::cout << "lanternfall-cloud: serving " << server.BaseUrl() << " (" << store->Describe()
              << ")" << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::cout << "lanternfall-cloud: stopping (" << (signal == SIGTERM ? "SIGTERM" : "SIGINT")
              << ")" << std::endl;
    // Both signals are still blocked here, so a second one does not cut the stop short.
    server.Stop();
    std::cout << "lanternfall-cloud: stopped" << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CloudServiceOptions options;
    try {
        options = CloudServiceOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "lanternfall-cloud: " << error.what() << "\n";
        // Exit status 2 marks bad arguments; 1 marks a failure while carrying out the action.
        return 2;
    }
    try {
        switch (options.action) {
            case CloudServiceOptions::Action::Help:
                std::cout << CloudServiceOptions::Usage();
                return 0;
            case CloudServiceOptions::Action::NewConfig:
                return WriteNewConfig(options.newConfigFile);
            case CloudServiceOptions::Action::ClientSettings:
                return PrintClientSettings(options);
            case CloudServiceOptions::Action::Serve:
                return Serve(options);
        }
    } catch (const std::exception& error) {
        std::cerr << "lanternfall-cloud: " << error.what() << "\n";
        return 1;
    }
    return 1;
}
