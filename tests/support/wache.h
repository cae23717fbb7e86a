#pragma once
// A watchdog for long walks: a step (a command, a paint, a save) that does
// not end in time stops the program with the step's name, so that a hang
// becomes a failure that says where it hangs.
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

/// Stops the program when a step does not end in time, naming the step:
/// a hang becomes a failure that says where it hangs.
class Wache
{
  public:
    explicit Wache(int sekunden) : m_grenze(sekunden), m_faden([this] { wachen(); }) {}
    ~Wache()
    {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_ende = true;
        }
        m_bedingung.notify_all();
        m_faden.join();
    }
    void schritt(const QString& was)
    {
        std::lock_guard<std::mutex> l(m_mutex);
        m_was = was.toStdString();
        m_seit = std::chrono::steady_clock::now();
    }

  private:
    void wachen()
    {
        std::unique_lock<std::mutex> l(m_mutex);
        while (!m_ende) {
            m_bedingung.wait_for(l, std::chrono::seconds(1));
            if (!m_ende && std::chrono::steady_clock::now() - m_seit > std::chrono::seconds(m_grenze)) {
                std::fprintf(stderr, "\nno end after %d s: %s\n", m_grenze, m_was.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    }
    int m_grenze;
    std::mutex m_mutex;
    std::condition_variable m_bedingung;
    bool m_ende = false;
    std::string m_was = "start";
    std::chrono::steady_clock::time_point m_seit = std::chrono::steady_clock::now();
    std::thread m_faden;
};
