// A session manager for the tests: listens on a local ICE socket, prints
// "ready <network id>" and then serves clients. A global shutdown request is
// written down and passed to every client as SaveYourself; once all have
// answered, each gets Die, or ShutdownCancelled when the mode is "cancel" or
// a client answered without success. SIGUSR1 sends every client Die at
// once, with no SaveYourself before it (a manager that ends the session
// without asking). It runs until SIGTERM, which removes its socket.
//
// Usage: nuvolar_test_session_manager RECORD-FILE complete|cancel
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the manager side of the X session protocol on one thread, with a poll loop in main over the
// listening sockets and the open connections. The protocol callbacks run inside IceProcessMessages
// and share their state through the one global Manager. newClient adds a client, a global
// saveYourselfRequest opens a round by setting the number of answers awaited, and saveYourselfDone
// counts them down and ends the round. Signal handlers only set flags, which the loop acts on
// between polls.
struct Manager {
    FILE* record = nullptr;
    bool cancelAlways = false;
    std::vector<SmsConn> clients;
    // Holds accepted connections, which join before newClient adds their SmsConn to clients, so
    // one can be here with no client yet.
    std::vector<IceConn> connections;
    // Answers still awaited in the current round. While it is above zero a further global request
    // is recorded but opens no second round.
    int pending = 0;
    bool refused = false;

    void note(const std::string& line)
    {
        std::fprintf(record, "%s\n", line.c_str());
        std::fflush(record);
    }
};

Manager manager;
volatile std::sig_atomic_t stopping = 0;
volatile std::sig_atomic_t dieUnasked = 0;

void forget(IceConn ice)
{
    // Taken out of the list first, so that the main loop, which walks a copy, sees that this
    // pointer must not be used again. With negotiation off, the close does not wait for the peer
    // to agree.
    std::erase(manager.connections, ice);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
}

Status registerClient(SmsConn sms, SmPointer, char* previousId)
{
    // The previous id is ours to free. Whatever it was, the client is accepted under a newly
    // generated one.
    std::free(previousId);
    char* id = SmsGenerateClientID(sms);
    SmsRegisterClientReply(sms, id);
    std::free(id);
    return 1;
}

void saveYourselfRequest(SmsConn, SmPointer, int type, Bool shutdown, int interact, Bool fast, Bool global)
{
    manager.note("request type=" + std::to_string(type) + " shutdown=" + std::to_string(shutdown) + " interact=" +
                 std::to_string(interact) + " fast=" + std::to_string(fast) + " global=" + std::to_string(global));
    // Only a global request reaches the other clients; one for the asking client alone ends here,
    // after its line in the record.
    if (!global || manager.pending > 0) return;
    manager.refused = false;
    manager.pending = static_cast<int>(manager.clients.size());
    manager.note("asked " + std::to_string(manager.pending));
    for (SmsConn client : manager.clients) SmsSaveYourself(client, type, shutdown, interact, fast);
}

void saveYourselfDone(SmsConn, SmPointer, Bool success)
{
    // One refusal decides the whole round, but the remaining answers are still awaited. The flag
    // is cleared when the next round opens.
    if (!success) manager.refused = true;
    // An answer outside a round stops at the first test, so the count never falls below zero. With
    // three clients it goes 3, 2, 1, 0, and only the third answer gets past this line.
    if (manager.pending == 0 || --manager.pending > 0) return;
    const bool cancel = manager.cancelAlways || manager.refused;
    manager.note(cancel ? "cancelled" : "die");
    for (SmsConn client : manager.clients) {
        if (cancel)
            SmsShutdownCancelled(client);
        else
            SmsDie(client);
    }
}

void closeConnection(SmsConn sms, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    // The connection has to be read from sms before SmsCleanUp frees it.
    IceConn ice = SmsGetIceConnection(sms);
    std::erase(manager.clients, sms);
    SmsCleanUp(sms);
    forget(ice);
}

void interactRequest(SmsConn sms, SmPointer, int) { SmsInteract(sms); }
void interactDone(SmsConn, SmPointer, Bool cancelShutdown)
{
    // Only marks the round as refused. The verdict waits for the SaveYourselfDone answers, and is
    // a cancel even if all of them report success.
    if (cancelShutdown) manager.refused = true;
}
void phase2Request(SmsConn sms, SmPointer) { SmsSaveYourselfPhase2(sms); }
void setProperties(SmsConn, SmPointer, int count, SmProp** properties)
{
    // The callback owns both the array and each property in it. Nothing is stored, which is why
    // getProperties returns an empty list.
    for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
    std::free(properties);
}
void deleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
}
void getProperties(SmsConn sms, SmPointer) { SmsReturnProperties(sms, 0, nullptr); }

Status newClient(SmsConn sms, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    // Zeroing also leaves each manager_data null, which is what the callbacks receive as their
    // unnamed SmPointer. A callback added here needs its bit in the mask below as well.
    std::memset(callbacks, 0, sizeof *callbacks);
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = phase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    // From here on the client counts in a round, even before it has registered an id.
    manager.clients.push_back(sms);
    return 1;
}

// The tests run as the user who owns the socket; no ICE authority needed.
Bool anyHost(char*) { return True; }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    // Writing to a client that has gone must fail as an I/O error on that connection, not kill the
    // manager.
    std::signal(SIGPIPE, SIG_IGN);
    struct sigaction stop {};
    stop.sa_handler = [](int) { stopping = 1; };
    ::sigaction(SIGTERM, &stop, nullptr);  // no SA_RESTART: poll() returns
    struct sigaction die {};
    die.sa_handler = [](int) { dieUnasked = 1; };
    ::sigaction(SIGUSR1, &die, nullptr);
    manager.record = std::fopen(argv[1], "a");
    if (manager.record == nullptr) return 1;
    // Any other word than "cancel" counts as "complete".
    manager.cancelAlways = std::strcmp(argv[2], "cancel") == 0;

    char error[256] = {};
    if (!SmsInitialize("nuvolar-test", "1", newClient, nullptr, anyHost, sizeof error, error)) return 1;
    int count = 0;
    IceListenObj* listening = nullptr;
    if (!IceListenForConnections(&count, &listening, sizeof error, error)) return 1;
    std::vector<IceListenObj> local;
    for (int i = 0; i < count; ++i) {
        // The procedure given to SmsInitialize covers the session protocol only; the ICE
        // connection setup is authenticated separately for each listener.
        IceSetHostBasedAuthProc(listening[i], anyHost);
        char* name = IceGetListenConnectionString(listening[i]);
        // ICE may listen on other transports too. Only the local ones are printed and polled, but
        // the whole array is kept for IceFreeListenObjs at the end.
        if (std::strncmp(name, "local/", 6) == 0) local.push_back(listening[i]);
        std::free(name);
    }
    if (local.empty()) return 1;
    char* ids = IceComposeNetworkIdList(static_cast<int>(local.size()), local.data());
    std::printf("ready %s\n", ids);
    std::fflush(stdout);
    std::free(ids);

    while (stopping == 0) {
        if (dieUnasked != 0) {
            dieUnasked = 0;
            manager.note("die unasked " + std::to_string(manager.clients.size()));
            for (SmsConn client : manager.clients) SmsDie(client);
        }
        std::vector<pollfd> watched;
        for (IceListenObj listen : local) watched.push_back({IceGetListenConnectionNumber(listen), POLLIN, 0});
        // A copy, because callbacks and accepts change the list during the pass. Entry i here
        // stays matched to watched[local.size() + i]: with one listener, connection 0 is
        // watched[1].
        const std::vector<IceConn> connections = manager.connections;
        for (IceConn ice : connections) watched.push_back({IceConnectionNumber(ice), POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0) continue;  // stopping, or another signal
        for (std::size_t i = 0; i < local.size(); ++i) {
            if ((watched[i].revents & POLLIN) == 0) continue;
            IceAcceptStatus status{};
            IceConn ice = IceAcceptConnection(local[i], &status);
            if (ice == nullptr) continue;
            IceConnectStatus state = IceConnectPending;
            // The handshake is finished here, before anything else is served. On an I/O error the
            // state is still pending, so the connection is closed below instead of being added.
            while ((state = IceConnectionStatus(ice)) == IceConnectPending)
                if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError) break;
            if (state == IceConnectAccepted)
                manager.connections.push_back(ice);
            else
                IceCloseConnection(ice);
        }
        for (std::size_t i = 0; i < connections.size(); ++i) {
            // Any event counts, not just POLLIN, so that a hang-up also reaches IceProcessMessages
            // and is noticed.
            if (watched[local.size() + i].revents == 0) continue;
            IceConn ice = connections[i];
            // An earlier connection's callbacks in this pass may have closed this one.
            if (std::find(manager.connections.begin(), manager.connections.end(), ice) == manager.connections.end())
                continue;
            if (IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesIOError) {
                // A client that went without closing its SM side.
                std::erase_if(manager.clients, [ice](SmsConn sms) {
                    if (SmsGetIceConnection(sms) != ice) return false;
                    SmsCleanUp(sms);
                    return true;
                });
                forget(ice);
            }
        }
    }
    IceFreeListenObjs(count, listening);
    return 0;
}
