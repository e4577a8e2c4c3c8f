-- Changes a shipment read with the concurrency value @iconc. A shipment changed or deleted since
-- then is left alone: the call touches no row, so the editor knows another user came first. The
-- sample editor sends 0 for the pallets, which a sample shipment does not count.
CREATE PROCEDURE DC_Customer_upd @trans_code, @iconc, @carrier, @trans_date date, @master, @trans_order,
                                 @supplier, @eq_code, @custn1, @ct_code, @zip_code, @address, @order_number,
                                 @shipment_number, @delivery_number, @delivery_date date, @quantity,
                                 @quantity_loaded, @uom_code, @palletes, @stand_trailer, @cos_contact, @remark,
                                 @haulier_booking, @plan_start, @plan_end, @arrival, @trailer_number,
                                 @load_start, @load_end, @load_by, @freight_cost, @fc_currency, @receiving_dc AS
UPDATE DC_Transaction
SET DC_CARRIER_Code = @carrier, TRANS_Date = @trans_date, MASTER_TRANS_code = COALESCE(@master, @trans_code),
    TRANS_Order = COALESCE(@trans_order, 1), Supplier_Name = @supplier, EQ_code = @eq_code, CUSTN1 = @custn1,
    Ship_To_CT_Code = @ct_code, Ship_To_Zip_Code = @zip_code, Ship_To_Address = @address,
    Order_Number = @order_number, Shipment_Number = @shipment_number, Delivery_Number = @delivery_number,
    Delivery_Date = @delivery_date, Quantity = @quantity, Quantity_loaded = @quantity_loaded,
    UOM_code = @uom_code, Palletes = @palletes, Stand_Trailer = @stand_trailer, COS_Contact = @cos_contact,
    Remark = @remark, Haulier_Booking_Number = @haulier_booking, Load_Planned_Starting_Time = @plan_start,
    Load_Planned_Ending_Time = @plan_end, Load_Arrival_Time = @arrival, Trailer_Number = @trailer_number,
    Load_Starting_Time = @load_start, Load_Ending_Time = @load_end, Load_By = @load_by,
    CUST_Freight_Cost = @freight_cost, CUST_FC_Currency = @fc_currency, Receiving_DC = @receiving_dc,
    iConcurrency = iConcurrency + 1, Z_last_upd = getdate()
WHERE TRANS_Code = @trans_code AND iConcurrency = @iconc;
