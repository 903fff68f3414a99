#include "services/download_quarantine.h"

#include <QCoreApplication>

#include <CoreServices/CoreServices.h>
#import <Foundation/Foundation.h>

namespace zazo {

// The documented way: the quarantine properties of the file's URL, as a browser sets them,
// with this program as the agent and the time the download started.
bool markAsDownloaded(const QString &path, const QUrl &origin, const QDateTime &downloaded) {
    @autoreleasepool {
        NSURL *file = [NSURL fileURLWithPath:path.toNSString()];
        NSMutableDictionary *properties = [NSMutableDictionary dictionary];
        properties[(__bridge NSString *)kLSQuarantineAgentNameKey] = QCoreApplication::applicationName().toNSString();
        properties[(__bridge NSString *)kLSQuarantineTypeKey] = (__bridge NSString *)kLSQuarantineTypeWebDownload;
        properties[(__bridge NSString *)kLSQuarantineTimeStampKey] = downloaded.toNSDate();
        if (NSURL *data = origin.toNSURL()) properties[(__bridge NSString *)kLSQuarantineDataURLKey] = data;
        NSError *error = nil;
        return [file setResourceValue:properties forKey:NSURLQuarantinePropertiesKey error:&error] == YES;
    }
}

} // namespace zazo
