-- Nor its Bluetooth devices.
bluez_monitor.enabled = false
